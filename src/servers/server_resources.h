// Identifiers of the resources of the server windows (icons 2-9, dialogs and controls
// 400-599). Their templates are in app/tarnwick.rc.
#pragma once

// Row icons of the server list.
#define IDI_OFFLINE 2
#define IDI_ONLINE 3
