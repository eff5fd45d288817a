/*
 * Switches on the marker at the saved job's index at scene start and leaves the others as they
 * are.
 */
#include "crane/job_handler.h"

#include "core/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/core/instance.h"

namespace gy {

void JobHandler::OnCreate() { PublishInstance(instance, *this); }

void JobHandler::OnStart() { JobsPark[keys::JObNo.Read(engine().prefs())]->SetActive(true); }

}  // namespace gy
