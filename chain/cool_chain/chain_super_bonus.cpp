#include "chain/cool_chain/cool_chain.h"
#include "engine/log.h"

void CCoolChain::RunRecolor() {
  Log("Recolour fired on chain slot %d: the recolour run is not built yet", params.slot);
}

void CCoolChain::StartLavaRun() {
  Log("Lava fired on chain slot %d: the lava runner is not built yet", params.slot);
}
