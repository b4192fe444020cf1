/*
 * Registers the bucket with its base's behaviour unchanged and no level fields of its own.
 */
#include "interaction/collect_bucket.h"

void CollectBucket::reflect(eng::TypeBuilder<CollectBucket>&) {}

GLOOM_COMPONENT(CollectBucket, Interactable);
