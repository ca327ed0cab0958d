// dup() and dup2() for the test programs under node with the machine's files (NODERAWFS). The
// runtime's own ones open the file again by its name: the standard streams have none, and dup2()
// closes the descriptor it replaces first, node's own stderr with it, so GoogleTest's capture of
// stderr lost every later line of the program. Here a duplicate is a second descriptor on the same
// node file (with its own position), and the node file is closed with the last of them.
mergeInto(LibraryManager.library, {
  $pfDup__deps: ['$FS'],
  $pfDup: function(old, suggestFD) {
    if (!pfDup.refs) {
      pfDup.refs = {};
      var closeFile = FS.close;
      FS.close = function(stream) {
        var n = stream.nfd;
        if (n !== undefined && pfDup.refs[n] > 1) {
          pfDup.refs[n]--;
          FS.closeStream(stream.fd);
          return;
        }
        if (n !== undefined) delete pfDup.refs[n];
        return closeFile(stream);
      };
    }
    var fd = suggestFD;
    if (fd === undefined) {
      fd = FS.nextfd();
    } else {
      var replaced = FS.getStream(fd);
      if (replaced) FS.close(replaced);
    }
    var copy = Object.assign(Object.create(Object.getPrototypeOf(old)), old);
    copy.fd = fd;
    FS.streams[fd] = copy;
    if (old.nfd !== undefined) pfDup.refs[old.nfd] = (pfDup.refs[old.nfd] || 1) + 1;
    return fd;
  },
  __syscall_dup__deps: ['$pfDup', '$SYSCALLS', '$FS'],
  __syscall_dup: function(fd) {
    try {
      return pfDup(SYSCALLS.getStreamFromFD(fd));
    } catch (e) {
      if (!(e instanceof FS.ErrnoError)) throw e;
      return -e.errno;
    }
  },
  __syscall_dup3__deps: ['$pfDup', '$SYSCALLS', '$FS'],
  __syscall_dup3: function(fd, suggestFD, flags) {
    try {
      var old = SYSCALLS.getStreamFromFD(fd);
      if (old.fd === suggestFD) return -{{{ cDefine('EINVAL') }}};
      return pfDup(old, suggestFD);
    } catch (e) {
      if (!(e instanceof FS.ErrnoError)) throw e;
      return -e.errno;
    }
  },
});
