/*
 * One EditingEvents instance, created on first call and shared by every caller.
 */
#include "editing/EditingEvents.h"

EditingEvents& editingEvents()
{
    static EditingEvents events;
    return events;
}
