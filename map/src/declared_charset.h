#pragma once
#include <QByteArray>
#include <QByteArrayView>

// The encoding name that the first `<meta>` tag with a charset in `text`
// declares, as `<meta charset="...">` or in the content type of
// `<meta http-equiv="Content-Type" content="text/html; charset=...">`.
// Empty when there is none. Browsers look only at the first 1024 bytes of a
// page; the caller passes what is to be looked at.
QByteArray DeclaredCharset(QByteArrayView text);
