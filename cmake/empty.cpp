// Keeps the core archive well-formed while modules are still being added.
namespace petalfold {
int core_archive_anchor = 0;
}
