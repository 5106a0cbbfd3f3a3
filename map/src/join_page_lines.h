#pragma once
#include <QByteArray>

// A page's bytes as one line: every CR goes, and so does an LF right after a
// CR; a lone LF is an ordinary character and stays. All other bytes pass
// unchanged, whatever the page's encoding.
QByteArray JoinPageLines(const QByteArray& page);
