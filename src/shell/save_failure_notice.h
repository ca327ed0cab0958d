#pragma once
// The toast that tells the player a save failed: shown once for each run of
// failed saves, on the current screen, or on the next screen to come up when
// the failure happens while none can show it (during a cross-fade, or while a
// screen is leaving).

class CVexoLayer;

// Shows the toast on screen when one is owed and screen is a full screen
// that is not leaving; otherwise it stays owed.
void ShowSaveFailureNotice(CVexoLayer* screen);

// Makes every failed save that starts a run of failures try the current
// screen at once. Called at launch.
void InstallSaveFailureNotice();
