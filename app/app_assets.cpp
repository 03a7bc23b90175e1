/*
 * Gives views over the icon and cursor bytes embedded in app_asset_files.
 */
#include "app/app_assets.h"

#include "app/app_asset_files.h"

namespace app {

vorlin::ByteView AppIconFile() {
    return {assets::vorlin_ico, assets::vorlin_ico_size};
}

vorlin::ByteView PicturePointerFile() {
    return {assets::picture_pointer_cur, assets::picture_pointer_cur_size};
}

}  // namespace app
