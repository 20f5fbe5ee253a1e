#include "model/ModelEvents.h"

ModelEvents& modelEvents()
{
    static ModelEvents* events = new ModelEvents;  // lives for the whole run
    return *events;
}
