; SPDX-License-Identifier: GPL-3.0-or-later
; The Windows installer: German pages, the licence, the choice "für alle
; Benutzer" (Program Files, HKLM) or "nur für mich" (the user's own programs
; folder, HKCU, no administrator rights), a start-menu folder and an
; uninstaller that removes exactly what was installed. Neither overwrites nor
; removes anything while Vantrello runs from the installation folder.
; scripts/package-windows gives VERSION, FOLDER (the program folder), FILES
; (the generated lists of its files), COPYING, ICON and OUTFILE.
;
; Silent switches: /S, /ALLUSERS or /CURRENTUSER, /WAIT=seconds (how long a
; silent run waits for Vantrello to be closed, 30 by default), /D=folder.
; Exit codes: 0 done, 1 cancelled, 2 not possible here (no 64-bit Windows,
; /ALLUSERS without administrator rights), 3 Vantrello still running (nothing
; changed), 4 some files could not be removed (the uninstaller stays
; registered, to be run again).
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; Administrators are asked to elevate; a teacher without administrator
; rights installs for herself without being asked.
RequestExecutionLevel highest
ManifestDPIAware true
ManifestSupportedOS Win7 Win8 Win8.1 Win10
; The same bytes whenever it is built.
SetDateSave off

!include MUI2.nsh
!include x64.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include nsDialogs.nsh

Name "Vantrello"
OutFile "${OUTFILE}"
BrandingText "Vantrello ${VERSION}"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vantrello"
!define PUBLISHER "Die Entwickler von Vantrello"
!define EXIT_CANCELLED 1
!define EXIT_NOT_POSSIBLE 2
!define EXIT_RUNNING 3
!define EXIT_LEFT_FILES 4

Var Admin       ; 1 when the installer may write for all users
Var AllUsers    ; 1 for "für alle Benutzer", 0 for "nur für mich"
Var WaitSeconds ; how long a silent run waits for Vantrello to be closed
Var AllUsersButton
Var CurrentUserButton

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${COPYING}"
Page custom KindPage KindPageLeave
!define MUI_PAGE_CUSTOMFUNCTION_PRE DirectoryPre
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartProgram
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductName" "Vantrello"
VIAddVersionKey /LANG=${LANG_GERMAN} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileDescription" "Vantrello ${VERSION} Installation"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "LegalCopyright" "GPL-3.0-or-later"

; Sets $AllUsers' folders and registry root (SHCTX) and the default folder.
!macro UseKind UN
  Function ${UN}UseKind
    ${If} $AllUsers = 1
      SetShellVarContext all
      StrCpy $INSTDIR "$PROGRAMFILES64\Vantrello"
    ${Else}
      SetShellVarContext current
      GetKnownFolderPath $INSTDIR {5CD7AEE2-2219-4A67-B85D-6C9CE15660CB} ; the user's programs
      ${If} $INSTDIR == ""
        StrCpy $INSTDIR "$LOCALAPPDATA\Programs"
      ${EndIf}
      StrCpy $INSTDIR "$INSTDIR\Vantrello"
    ${EndIf}
  FunctionEnd
!macroend
!insertmacro UseKind ""

; Windows refuses to open a running program for writing, whoever runs it and
; in whichever session: while vantrello.exe in $INSTDIR cannot be opened so,
; the user is asked to close Vantrello (a silent run waits $WaitSeconds), and
; a refusal ends the run before anything has changed.
!macro WaitUntilClosed UN
  Function ${UN}WaitUntilClosed
    Push $0
    Push $1
    StrCpy $1 0
    ${Do}
      ${IfNot} ${FileExists} "$INSTDIR\vantrello.exe"
        ${Break}
      ${EndIf}
      ClearErrors
      FileOpen $0 "$INSTDIR\vantrello.exe" a
      ${IfNot} ${Errors}
        FileClose $0
        ${Break}
      ${EndIf}
      ${If} ${Silent}
        ${If} $1 >= $WaitSeconds
          SetErrorLevel ${EXIT_RUNNING}
          Quit
        ${EndIf}
        Sleep 1000
        IntOp $1 $1 + 1
      ${Else}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
          "Vantrello läuft noch.$\r$\nBitte schließen Sie Vantrello und klicken Sie auf „Wiederholen“.$\r$\n„Abbrechen“ lässt alles, wie es ist." \
          IDRETRY retry
        SetErrorLevel ${EXIT_CANCELLED}
        Quit
        retry:
      ${EndIf}
    ${Loop}
    Pop $1
    Pop $0
  FunctionEnd
!macroend
!insertmacro WaitUntilClosed ""
!insertmacro WaitUntilClosed "un."

!macro ReadWait UN
  Function ${UN}ReadWait
    ${GetParameters} $R0
    ClearErrors
    ${GetOptions} $R0 "/WAIT=" $WaitSeconds
    ${If} ${Errors}
      StrCpy $WaitSeconds 30
    ${EndIf}
    IntOp $WaitSeconds $WaitSeconds + 0
  FunctionEnd
!macroend
!insertmacro ReadWait ""
!insertmacro ReadWait "un."

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_OK|MB_ICONSTOP "Vantrello braucht ein 64-Bit-Windows." /SD IDOK
    SetErrorLevel ${EXIT_NOT_POSSIBLE}
    Quit
  ${EndIf}
  SetRegView 64
  Call ReadWait
  UserInfo::GetAccountType
  Pop $0
  StrCpy $Admin 0
  ${If} $0 == "Admin"
    StrCpy $Admin 1
  ${EndIf}
  ; An update keeps the kind of the installation it replaces.
  StrCpy $AllUsers $Admin
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
    StrCpy $AllUsers 0
  ${EndIf}
  ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $1 != ""
  ${AndIf} $Admin = 1
    StrCpy $AllUsers 1
  ${EndIf}
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/CURRENTUSER" $R1
  ${IfNot} ${Errors}
    StrCpy $AllUsers 0
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/ALLUSERS" $R1
  ${IfNot} ${Errors}
    ${If} $Admin = 0
      MessageBox MB_OK|MB_ICONSTOP "Für alle Benutzer kann Vantrello nur mit Administratorrechten installiert werden." /SD IDOK
      SetErrorLevel ${EXIT_NOT_POSSIBLE}
      Quit
    ${EndIf}
    StrCpy $AllUsers 1
  ${EndIf}
  ; /D= has set $INSTDIR already and wins over the default folder.
  ${If} $INSTDIR == ""
    Call UseKind
    ${If} $AllUsers = 1
    ${AndIf} $1 != ""
      StrCpy $INSTDIR $1
    ${ElseIf} $AllUsers = 0
    ${AndIf} $0 != ""
      StrCpy $INSTDIR $0
    ${EndIf}
  ${ElseIf} $AllUsers = 1
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
FunctionEnd

Function KindPage
  !insertmacro MUI_HEADER_TEXT "Für wen installieren?" "Vantrello für alle Benutzer dieses Computers oder nur für Sie installieren."
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 0 100% 24u "Ohne Administratorrechte installieren Sie Vantrello nur für sich, in Ihren eigenen Programme-Ordner."
  Pop $0
  ${NSD_CreateRadioButton} 10u 32u 100% 12u "&für alle Benutzer (Administratorrechte, Ordner $\"Programme$\")"
  Pop $AllUsersButton
  ${NSD_CreateRadioButton} 10u 50u 100% 12u "&nur für mich (ohne Administratorrechte)"
  Pop $CurrentUserButton
  ${If} $Admin = 0
    EnableWindow $AllUsersButton 0
  ${EndIf}
  ${If} $AllUsers = 1
    ${NSD_Check} $AllUsersButton
  ${Else}
    ${NSD_Check} $CurrentUserButton
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function KindPageLeave
  ${NSD_GetState} $AllUsersButton $0
  ${If} $0 = ${BST_CHECKED}
    StrCpy $AllUsers 1
  ${Else}
    StrCpy $AllUsers 0
  ${EndIf}
  Call UseKind
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
    StrCpy $INSTDIR $0
  ${EndIf}
FunctionEnd

; An update goes where the installation it replaces is.
Function DirectoryPre
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
    Abort
  ${EndIf}
FunctionEnd

; An administrator's installer runs elevated, whichever kind was chosen; the
; program is then started through Explorer, which runs it as the logged-on
; user.
Function StartProgram
  ${If} $Admin = 1
    Exec '"$WINDIR\explorer.exe" "$INSTDIR\vantrello.exe"'
  ${Else}
    Exec '"$INSTDIR\vantrello.exe"'
  ${EndIf}
FunctionEnd

Section "Vantrello"
  Call WaitUntilClosed
  ; Version 1.0 before this installer put its entry at the top of the menu.
  Delete "$SMPROGRAMS\Vantrello.lnk"
  !include "${FILES}.install.nsh"
  WriteUninstaller "$INSTDIR\Deinstallieren.exe"
  CreateDirectory "$SMPROGRAMS\Vantrello"
  CreateShortcut "$SMPROGRAMS\Vantrello\Vantrello.lnk" "$INSTDIR\vantrello.exe" "" "$INSTDIR\vantrello.exe" 0
  !if /FileExists "${FOLDER}\Handbuch.html"
    CreateShortcut "$SMPROGRAMS\Vantrello\Handbuch.lnk" "$INSTDIR\Handbuch.html"
  !endif
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Vantrello"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vantrello.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Deinstallieren.exe"'
  ; Run in place, the uninstaller's exit code is its result; the uninstaller
  ; itself then goes at the next start of Windows.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Deinstallieren.exe" /S _?=$INSTDIR'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Function un.onInit
  SetRegView 64
  Call un.ReadWait
  ; The kind of installation is the one whose entry names this folder.
  StrCpy $AllUsers 1
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    StrCpy $AllUsers 0
  ${EndIf}
  ${If} $AllUsers = 1
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
  Call un.WaitUntilClosed
FunctionEnd

Section "Uninstall"
  Call un.WaitUntilClosed
  ; Only the files the installer brought, and then the folders if empty: a
  ; folder chosen for the installation may hold other things too.
  ClearErrors
  !include "${FILES}.uninstall-files.nsh"
  ${If} ${Errors}
    MessageBox MB_OK|MB_ICONSTOP "Einige Dateien von Vantrello in $INSTDIR konnten nicht entfernt werden. Vantrello bleibt als installiert eingetragen; bitte schließen Sie alle Programme, die diese Dateien verwenden, und deinstallieren Sie erneut." /SD IDOK
    SetErrorLevel ${EXIT_LEFT_FILES}
    Abort "Einige Dateien konnten nicht entfernt werden."
  ${EndIf}
  !include "${FILES}.uninstall-folders.nsh"
  Delete "$SMPROGRAMS\Vantrello\Vantrello.lnk"
  Delete "$SMPROGRAMS\Vantrello\Handbuch.lnk"
  RMDir "$SMPROGRAMS\Vantrello"
  Delete "$SMPROGRAMS\Vantrello.lnk"
  ; Run in place (_?=), the uninstaller cannot remove itself before it ends.
  Delete /REBOOTOK "$INSTDIR\Deinstallieren.exe"
  RMDir /REBOOTOK "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  SetAutoClose true
SectionEnd
