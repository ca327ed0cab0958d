#pragma once
// What the in-round question popup calls back on the game-table screen that
// opened it. The table implements it; the popup finds it as its parent, so the
// popup and the table can be built and tested apart.

class CGamePopupOwner {
  public:
    virtual ~CGamePopupOwner() = default;

    // The popup is closing: the engine's question record holds the kind and,
    // in askArg entry 4, the answer. The owner may open the next popup here.
    virtual void onCloseGamePopup() = 0;
};
