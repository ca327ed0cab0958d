#pragma once
// Where a failed rewarded video shows its toast. The text is chosen here by
// the host's error code; showing it is the shared toast builder's job, which
// installs itself as the handler. Until one is installed nothing is shown.

#include <functional>
#include <string>

namespace NetErrorToast {

using Handler = std::function<void(int code, const std::string& text)>;

// The toast text for a host error code; empty for a code that shows none.
std::string TextFor(int code);

// Replaces the handler; an empty one shows nothing.
void SetHandler(Handler handler);

// Shows the toast of `code` through the handler; nothing for a code without
// a text or when no handler is installed.
void Show(int code);

}  // namespace NetErrorToast
