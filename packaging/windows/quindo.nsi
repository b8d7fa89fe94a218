; The Windows installer, built with NSIS by scripts/package-windows: the program and its data under Program
; Files, a Start-menu shortcut, and an uninstaller listed in Apps & features. The player's settings
; (%APPDATA%\QUINDO) and log (%LOCALAPPDATA%\QUINDO) are theirs and stay when the game is removed.
; makensis -DVERSION=1.0.0 -DVERSION_QUAD=1.0.0.0 -DSOURCE=folder -DOUTFILE=setup.exe
;          -DDESCRIPTION=... -DCOPYRIGHT=... -DSIZE_KB=installed size quindo.nsi
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!include "MUI2.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\QUINDO"

Name "QUINDO ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\QUINDO"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
ManifestDPIAware true

VIProductVersion "${VERSION_QUAD}"
VIAddVersionKey "ProductName" "QUINDO"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${DESCRIPTION} (installer)"
VIAddVersionKey "LegalCopyright" "${COPYRIGHT}"

!define MUI_ICON "${SOURCE}/quindo.ico"
!define MUI_UNICON "${SOURCE}/quindo.ico"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Section "QUINDO"
  SetOutPath "$INSTDIR"
  File "${SOURCE}/quindo.exe"
  File "${SOURCE}/README.txt"
  File /r "${SOURCE}/textures"
  File /r "${SOURCE}/models"
  File /r "${SOURCE}/sounds"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The shortcut starts the game in its own folder, for every user.
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  CreateShortcut "$SMPROGRAMS\QUINDO.lnk" "$INSTDIR\quindo.exe" "" "$INSTDIR\quindo.exe" 0 SW_SHOWNORMAL "" \
    "${DESCRIPTION}"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "QUINDO"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "QUINDO"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quindo.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

; Only what the installer put there goes; a folder the player chose keeps anything else in it.
Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\QUINDO.lnk"
  Delete "$INSTDIR\quindo.exe"
  Delete "$INSTDIR\README.txt"
  RMDir /r "$INSTDIR\textures"
  RMDir /r "$INSTDIR\models"
  RMDir /r "$INSTDIR\sounds"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
