// The system's window classes, the controls' and the dialog's, registered as the layer starts.
#pragma once

namespace platform {

void RegisterSystemClasses();

}  // namespace platform
