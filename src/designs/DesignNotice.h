#pragma once
// The maintainer's chat notice after a design save: the text, then the design picture as a form
// of two fields ("message" = "Image", "imageFile" = the picture's bytes) posted in-process to the
// notify address with the bearer token in the Authorization header only, within the configured
// time limit. The picture is posted only when one was chosen.
#include <QByteArray>
#include <QDate>
#include <QString>
#include "base/LineNotify.h"

namespace qv::designs {

// Add mode: short date + " เพิ่มแบบงานใหม่ลำดับที่ " + maker number + " รหัส " + code + ":" + name;
// edit mode: "ปรับปรุงแบบงานรหัส " + code + ":" + name.
QString DesignNoticeText(bool addMode, const QDate &loadDate, bool buddhist, qint64 makerId, const QString &code,
                         const QString &name);

// The notice: the text through SendLineNotify, then the picture when there is one; a failed picture
// post is shown like a failed text post. Returns whether every post was accepted.
bool SendDesignNotice(const Settings &settings, const QString &text, const QByteArray &picture,
                      const QString &fileName);

}  // namespace qv::designs
