/*
 * Turns the program's icon resource into plain ARGB pictures, one per size, and passes them to the
 * current backend.
 */
#include "platform/window/program_icon.h"

#include "platform/resource/image_loader.h"
#include "platform/resource/resources.h"

#include <map>
#include <utility>

std::vector<IconPicture> IconPictures(const IconObject& icon) {
    std::map<std::pair<int, int>, const IconImage*> best;
    for (const IconImage& image : icon.images) {
        const IconImage*& chosen = best[{image.width, image.height}];
        // A new size starts as null. The strict comparison keeps the first image on a tie: depths
        // 4, 8, 8 choose the second.
        if (chosen == nullptr || image.bitCount > chosen->bitCount)
            chosen = &image;
    }
    std::vector<IconPicture> pictures;
    // The map's order makes pictures come out by width, then height.
    for (const auto& [size, image] : best) {
        IconPicture picture{image->width, image->height, {}};
        picture.argb.reserve(static_cast<std::size_t>(image->width) *
                             static_cast<std::size_t>(image->height));
        for (int y = 0; y < image->height; ++y) {
            for (int x = 0; x < image->width; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * image->width + x;
                // Pixels beyond the end of a short or empty mask count as opaque.
                const bool clear = i < image->transparent.size() && image->transparent[i];
                picture.argb.push_back(clear ? 0 : 0xFF000000u | image->pixels.At(x, y));
            }
        }
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

void GiveProgramIcon() {
    if (const HICON icon = LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(kProgramIconId)))
        CurrentBackend().SetIcon(IconPictures(*icon));
}
