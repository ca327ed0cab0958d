#pragma once
// Host operations about stored data: the earlier edition's profile and the
// achievement store.

class JNIAddonData {
  public:
    // Asks whether an earlier edition left a profile; the host answers
    // through its previous-save callback.
    static void chkPrevSave();
    static void loadAcievement();
    // Commits a batch of achievement progress reports.
    static void saveAcievement();

    JNIAddonData() = delete;
};
