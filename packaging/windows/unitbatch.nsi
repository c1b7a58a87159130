; The Windows installer of UnitBatch (NSIS 3). It installs the files of the
; release folder for the current user, without administrator rights, into
; %LOCALAPPDATA%\Programs\UnitBatch (or the folder chosen), makes Start-menu
; shortcuts for the window and for its README, and registers its uninstaller
; in "Apps & features". It speaks Russian or English, with NSIS's own language
; files: the user picks one at the start (the system's language first, when it
; is one of them); a silent install takes the system's.
;
;   setup.exe /S /D=C:\Folder      silent install into a folder (/D comes last)
;   uninstall.exe /S               silent uninstall
;
; Built by scripts/package-windows.sh:
;   makensis -DVERSION=0.1 -DVERSION4=0.1.0.0 -DFILES=files.nsh
;            -DICON=unitbatch.ico -DOUTFILE=setup.exe unitbatch.nsi
; FILES names the include file that script writes: the macros InstallFiles and
; DeleteFiles, one line per file of the release folder, so that the uninstaller
; removes exactly what was installed and never a folder's other contents.

Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "${FILES}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\UnitBatch"

Name "UnitBatch ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\UnitBatch"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "UnitBatch ${VERSION}"

VIProductVersion "${VERSION4}"
VIAddVersionKey /LANG=0 "ProductName" "UnitBatch"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "UnitBatch ${VERSION} setup"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright (c) 2026 The UnitBatch developers"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\unitbatch.exe"
; The language picked is remembered for the uninstaller and the next install.
!define MUI_LANGDLL_REGISTRY_ROOT HKCU
!define MUI_LANGDLL_REGISTRY_KEY "Software\UnitBatch"
!define MUI_LANGDLL_REGISTRY_VALUENAME "InstallerLanguage"
!define MUI_LANGDLL_WINDOWTITLE "UnitBatch"
!define MUI_LANGDLL_INFO "Выберите язык установки / Please select the setup language:"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the default; the user's own is taken where it is one
; of these.
!insertmacro MUI_LANGUAGE "Russian"
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_RESERVEFILE_LANGDLL

LangString ReadmeDescription ${LANG_RUSSIAN} "Описание UnitBatch и его команд"
LangString ReadmeDescription ${LANG_ENGLISH} "About UnitBatch and its commands"

Function .onInit
    !insertmacro MUI_LANGDLL_DISPLAY
FunctionEnd

Function un.onInit
    !insertmacro MUI_UNGETLANGUAGE
FunctionEnd

Section "UnitBatch"
    SetShellVarContext current
    !insertmacro InstallFiles
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\UnitBatch.lnk" "$INSTDIR\unitbatch.exe"
    CreateShortcut "$SMPROGRAMS\UnitBatch README.lnk" "$INSTDIR\README.txt" "" "" "" \
        SW_SHOWNORMAL "" "$(ReadmeDescription)"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "UnitBatch"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "UnitBatch"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\unitbatch.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    IntFmt $0 "0x%08X" $0
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "Uninstall"
    SetShellVarContext current
    Delete "$SMPROGRAMS\UnitBatch.lnk"
    Delete "$SMPROGRAMS\UnitBatch README.lnk"
    !insertmacro DeleteFiles
    Delete "$INSTDIR\uninstall.exe"
    ; Only when empty: the folder may hold files of the user's own.
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    ; The installer's language; the window's own settings stay.
    DeleteRegValue HKCU "Software\UnitBatch" "InstallerLanguage"
    DeleteRegKey /ifempty HKCU "Software\UnitBatch"
SectionEnd
