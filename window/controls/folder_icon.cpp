/*
 * Loads the folder bitmap from the Qt resources and masks out every pixel of colour (128, 128, 0).
 */
#include "folder_icon.h"

#include <QBitmap>
#include <QPixmap>

namespace unitbatch {

QIcon FolderIcon() {
    QPixmap picture(QStringLiteral(":/window/images/folder.bmp"));
    picture.setMask(picture.createMaskFromColor(QColor(0x80, 0x80, 0x00)));
    return QIcon(picture);
}

}  // namespace unitbatch
