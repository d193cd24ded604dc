#pragma once
// Unloads the secondary windows in their fixed order; each loaded one runs its unload handler.
// The main window itself is not unloaded.
void UnloadAllForms();
