// Identifiers of the restore window "恢复" and its controls (range 250-299).
#pragma once

#define IDD_RESTORE 250
#define IDC_RESTORE_FILE_LABEL 251  // "分组：" or "文件："
#define IDC_RESTORE_FILE 252        // the register file whose versions are listed
#define IDC_RESTORE_VERSIONS_LABEL 253
#define IDC_RESTORE_VERSIONS 254  // the versions: time, records, summary
#define IDC_RESTORE_CHANGES_LABEL 255
#define IDC_RESTORE_CHANGES 256  // the records the selected version would change
