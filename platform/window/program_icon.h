// The program's own icon, as the desktop shows it beside the program's windows.
#pragma once

#include "platform/backend/backend.h"
#include "platform/resource/icon_object.h"

#include <vector>

// The resource id of the program's icon, the one its launcher shows too.
constexpr unsigned kProgramIconId = 128;

// One picture per size the icon has, from the image of that size with the most colours;
// see-through pixels get alpha 0, all others 255.
std::vector<IconPicture> IconPictures(const IconObject& icon);

// Hands the program's icon from the resources to the current backend; nothing when the
// program has none.
void GiveProgramIcon();
