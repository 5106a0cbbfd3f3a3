#pragma once
#include "listing_message.h"
#include "recover_staged_files.h"

namespace kvero {

// The message that tells the user what a recovery did (long lists cut, whole
// in the details); empty when there was nothing to recover or only pieces to
// throw away.
ListingMessage RecoveryReport(const StagedRecovery& recovery);

}  // namespace kvero
