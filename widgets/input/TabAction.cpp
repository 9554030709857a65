/*
 * Emits Update before trigger, so trigger handlers see the refreshed action.
 */
#include "widgets/input/TabAction.h"

void TabAction::Execute() {
    emit Update();
    trigger();
}
