#pragma once
// Host operations about stored data: the earlier edition's profile and the
// achievement store.

#include <functional>
#include <string>

class JNIAddonData {
  public:
    using Callback = std::function<void()>;

    // Asks whether an earlier edition left a profile; the host answers
    // through its previous-save callback.
    static void chkPrevSave();
    static void loadAcievement();
    // Commits a batch of achievement progress reports.
    static void saveAcievement();

    // The earlier edition's profile as a request: the pair is stored, then the
    // host is asked. The answer arrives within the host's call.
    //
    // These two reach the profile, so they are defined with the host's answers
    // (bridge/exports) and linked from there.
    static void getPrevSaveData(Callback onSuccess, Callback onFailure);
    // The host's answer: the import (or a new profile for code 0), then the
    // stored success action unless the code is the cloud load's 201. The
    // failure action is never run.
    static void onGetPrevSaveData(int code, const std::string& text);

    static Callback _successCallback;
    static Callback _failCallback;

    JNIAddonData() = delete;
};
