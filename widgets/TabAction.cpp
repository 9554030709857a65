/*
 * Execute emits Update and only then triggers the action.
 */
#include "widgets/TabAction.h"

void TabAction::Execute() {
    emit Update();
    trigger();
}
