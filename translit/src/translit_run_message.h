#pragma once
#include "carry_out_run.h"
#include "message_box.h"

// The one message a transliteration run ends with: how the files and the
// link list went, then what the recovery of earlier runs did.
kvero::ListingMessage TranslitRunMessage(const kvero::RunOutcome& outcome);
