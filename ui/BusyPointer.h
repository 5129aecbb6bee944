#pragma once

// The one mouse pointer of the whole program: the hourglass while an action runs,
// the arrow otherwise. Setting it twice does not stack.
namespace BusyPointer {

void busy();
void arrow();
bool isBusy();

} // namespace BusyPointer
