#pragma once
#include <QString>

#include "make_site_map.h"
#include "message_box.h"

// The message a site-map run ends with; `settingsError`: why the settings
// were not saved, empty when they were.
kvero::ListingMessage SiteMapMessage(const SiteMap& map, const QString& settingsError);

// The line of a message that tells the settings were not saved; the reason
// already names the file.
QString SettingsFailure(const QString& reason);
