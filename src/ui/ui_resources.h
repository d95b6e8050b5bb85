// Identifiers of the resources of the reusable controls (range 300-399). Their templates
// are in app/tarnwick.rc.
#pragma once

// Input box.
#define IDD_INPUT_BOX 300
#define IDC_INPUT_PROMPT 301
#define IDC_INPUT_TEXT 302
