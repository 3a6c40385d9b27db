; The Windows installer: a per-user install without elevation.
;   makensis -INPUTCHARSET UTF8 -DVERSION=0.1.0 -DVERSION4=0.1.0.1 -DSTAGE=<folder holding
;            velisto.exe, velisto-analyse.exe and data> -DICON=<velisto.ico> -DOUTFILE=<setup.exe>
;            [-DSIGN=<command that signs the file given as its argument in place>] velisto.nsi
; Silent install: setup.exe /S [/LANGUAGE=<one of the sixteen codes>] [/D=<folder>];
; silent uninstall: uninstall.exe /S [/REMOVESETTINGS].
; Exit codes: 0 done, 1 cancelled, 2 aborted (e.g. an unknown language code), 3 Velisto kept running.

; Velisto is a 64-bit program; so is its installer (it also runs where no 32-bit layer is installed).
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!define PRODUCT "Velisto"
!define VENDOR "Mirzol"
!define APP_ID "velisto"
!define WINDOW_CLASS "VELISTO_WINDOW"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define PRODUCT_KEY "Software\${VENDOR}\${APP_ID}"

!ifdef SIGN
  ; A signing that fails fails the build.
  !finalize '${SIGN} "%1"' = 0
  !uninstfinalize '${SIGN} "%1"' = 0
!endif

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${VENDOR} ${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION4}"
VIFileVersion "${VERSION4}"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "CompanyName" "${VENDOR}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (C) 2026 ${VENDOR}"

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
; The installer's language is the interface language it records.
!define MUI_LANGDLL_REGISTRY_ROOT HKCU
!define MUI_LANGDLL_REGISTRY_KEY "${PRODUCT_KEY}"
!define MUI_LANGDLL_REGISTRY_VALUENAME "InstallerLanguageId"
!define MUI_LANGDLL_ALLLANGUAGES
!define MUI_LANGDLL_WINDOWTITLE "${PRODUCT}"
!define MUI_LANGDLL_INFO "Choose the language of ${PRODUCT} and of this setup."
!define MUI_FINISHPAGE_RUN "$INSTDIR\velisto.exe"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES

; The sixteen interface languages, English first (the fallback).
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Czech"
!insertmacro MUI_LANGUAGE "German"
!insertmacro MUI_LANGUAGE "Spanish"
!insertmacro MUI_LANGUAGE "French"
!insertmacro MUI_LANGUAGE "Indonesian"
!insertmacro MUI_LANGUAGE "Italian"
!insertmacro MUI_LANGUAGE "Japanese"
!insertmacro MUI_LANGUAGE "Korean"
!insertmacro MUI_LANGUAGE "Dutch"
!insertmacro MUI_LANGUAGE "Polish"
!insertmacro MUI_LANGUAGE "PortugueseBR"
!insertmacro MUI_LANGUAGE "Russian"
!insertmacro MUI_LANGUAGE "Swedish"
!insertmacro MUI_LANGUAGE "Turkish"
!insertmacro MUI_LANGUAGE "SimpChinese"

!include "strings.nsh"

Var LanguageCode

; $LANGUAGE (a Windows language id) to the interface's language code.
!macro LanguageCodeOf id code
  ${If} $LANGUAGE = ${id}
    StrCpy $LanguageCode "${code}"
  ${EndIf}
!macroend

Function SetLanguageCode
  StrCpy $LanguageCode "en"
  !insertmacro LanguageCodeOf ${LANG_CZECH} "cs"
  !insertmacro LanguageCodeOf ${LANG_GERMAN} "de"
  !insertmacro LanguageCodeOf ${LANG_SPANISH} "es"
  !insertmacro LanguageCodeOf ${LANG_FRENCH} "fr"
  !insertmacro LanguageCodeOf ${LANG_INDONESIAN} "id"
  !insertmacro LanguageCodeOf ${LANG_ITALIAN} "it"
  !insertmacro LanguageCodeOf ${LANG_JAPANESE} "ja"
  !insertmacro LanguageCodeOf ${LANG_KOREAN} "ko"
  !insertmacro LanguageCodeOf ${LANG_DUTCH} "nl"
  !insertmacro LanguageCodeOf ${LANG_POLISH} "pl"
  !insertmacro LanguageCodeOf ${LANG_PORTUGUESEBR} "pt"
  !insertmacro LanguageCodeOf ${LANG_RUSSIAN} "ru"
  !insertmacro LanguageCodeOf ${LANG_SWEDISH} "sv"
  !insertmacro LanguageCodeOf ${LANG_TURKISH} "tr"
  !insertmacro LanguageCodeOf ${LANG_SIMPCHINESE} "zh"
FunctionEnd

; /LANGUAGE=<code> picks the language; false (error flag) for a code that is none of the sixteen.
!macro LanguageIdOf code id
  ${If} $R1 == "${code}"
    StrCpy $LANGUAGE ${id}
    StrCpy $R2 "found"
  ${EndIf}
!macroend

Function .onInit
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/LANGUAGE=" $R1
  ${IfNot} ${Errors}
    StrCpy $R2 ""
    !insertmacro LanguageIdOf "en" ${LANG_ENGLISH}
    !insertmacro LanguageIdOf "cs" ${LANG_CZECH}
    !insertmacro LanguageIdOf "de" ${LANG_GERMAN}
    !insertmacro LanguageIdOf "es" ${LANG_SPANISH}
    !insertmacro LanguageIdOf "fr" ${LANG_FRENCH}
    !insertmacro LanguageIdOf "id" ${LANG_INDONESIAN}
    !insertmacro LanguageIdOf "it" ${LANG_ITALIAN}
    !insertmacro LanguageIdOf "ja" ${LANG_JAPANESE}
    !insertmacro LanguageIdOf "ko" ${LANG_KOREAN}
    !insertmacro LanguageIdOf "nl" ${LANG_DUTCH}
    !insertmacro LanguageIdOf "pl" ${LANG_POLISH}
    !insertmacro LanguageIdOf "pt" ${LANG_PORTUGUESEBR}
    !insertmacro LanguageIdOf "ru" ${LANG_RUSSIAN}
    !insertmacro LanguageIdOf "sv" ${LANG_SWEDISH}
    !insertmacro LanguageIdOf "tr" ${LANG_TURKISH}
    !insertmacro LanguageIdOf "zh" ${LANG_SIMPCHINESE}
    ${If} $R2 != "found"
      MessageBox MB_ICONSTOP "Unknown language code '$R1'. Use one of: en cs de es fr id it ja ko nl pl pt ru sv tr zh." /SD IDOK
      SetErrorLevel 2
      Quit
    ${EndIf}
  ${ElseIfNot} ${Silent}
    ; Preselected from the system's interface language (or the last install's choice).
    !insertmacro MUI_LANGDLL_DISPLAY
  ${EndIf}
  Call SetLanguageCode
FunctionEnd

; Waits for a running Velisto to be closed: asks the user, or waits a few seconds when silent.
!macro WaitForVelistoToClose un
Function ${un}WaitForVelistoToClose
  StrCpy $R9 0
  ${Do}
    FindWindow $R8 "${WINDOW_CLASS}"
    ${If} $R8 = 0
      Return
    ${EndIf}
    ${If} ${Silent}
      ${If} $R9 >= 20
        DetailPrint "$(VelistoRunning)"
        SetErrorLevel 3
        Quit
      ${EndIf}
      IntOp $R9 $R9 + 1
      Sleep 250
    ${Else}
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(VelistoRunning)" IDRETRY retry
      SetErrorLevel 3
      Quit
      retry:
    ${EndIf}
  ${Loop}
FunctionEnd
!macroend
!insertmacro WaitForVelistoToClose ""
!insertmacro WaitForVelistoToClose "un."

Section "${PRODUCT}" SecProgram
  SectionIn RO
  Call WaitForVelistoToClose
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  ; An upgrade replaces the whole data folder: nothing of an older version stays behind.
  RMDir /r "$INSTDIR\data"
  File "${STAGE}/velisto.exe"
  File "${STAGE}/velisto-analyse.exe"
  File /r "${STAGE}/data"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\velisto.exe" "" "$INSTDIR\velisto.exe" 0

  WriteRegStr HKCU "${PRODUCT_KEY}" "InstallerLanguage" "$LanguageCode"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${VENDOR}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\velisto.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "https://mirzol.app"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section /o "$(DesktopShortcut)" SecDesktop
  SetShellVarContext current
  CreateShortcut "$DESKTOP\${PRODUCT}.lnk" "$INSTDIR\velisto.exe" "" "$INSTDIR\velisto.exe" 0
SectionEnd

Section "un.${PRODUCT}" SecUnProgram
  SectionIn RO
  Call un.WaitForVelistoToClose
  SetShellVarContext current
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$DESKTOP\${PRODUCT}.lnk"
  Delete "$INSTDIR\velisto.exe"
  Delete "$INSTDIR\velisto-analyse.exe"
  RMDir /r "$INSTDIR\data"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegValue HKCU "${PRODUCT_KEY}" "InstallerLanguage"
  DeleteRegValue HKCU "${PRODUCT_KEY}" "InstallerLanguageId"
  DeleteRegKey /ifempty HKCU "${PRODUCT_KEY}"
  DeleteRegKey /ifempty HKCU "Software\${VENDOR}"
SectionEnd

; Kept unless asked: the settings belong to the user, not to this installation.
Section /o "un.$(RemoveSettings)" SecUnSettings
  SetShellVarContext current
  RMDir /r "$APPDATA\${VENDOR}\${APP_ID}"
  RMDir "$APPDATA\${VENDOR}"
SectionEnd

Function un.onInit
  !insertmacro MUI_UNGETLANGUAGE
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/REMOVESETTINGS" $R1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SecUnSettings}
  ${EndIf}
FunctionEnd
