; The Windows installer: both programs under Program Files, a Start-menu
; entry for the calculator, and an uninstaller registered with Windows.
; makensis -DVERSION=... -DBUILD=... -DOUT=... installer.nsi
Unicode true
Target amd64-unicode
Name "Humidity"
OutFile "${OUT}"
InstallDir "$PROGRAMFILES64\Humidity"
RequestExecutionLevel admin
SetCompressor /SOLID lzma

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Humidity"
    SetOutPath "$INSTDIR"
    File "${BUILD}\app\humidity.exe"
    File "${BUILD}\cli\humidity-cli.exe"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    SetShellVarContext all
    CreateShortcut "$SMPROGRAMS\Humidity.lnk" "$INSTDIR\humidity.exe"
    WriteRegStr HKLM "Software\Microsoft\Windows\CurrentVersion\Uninstall\Humidity" "DisplayName" "Humidity"
    WriteRegStr HKLM "Software\Microsoft\Windows\CurrentVersion\Uninstall\Humidity" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "Software\Microsoft\Windows\CurrentVersion\Uninstall\Humidity" "UninstallString" "$\"$INSTDIR\uninstall.exe$\""
SectionEnd

Section "Uninstall"
    SetShellVarContext all
    Delete "$SMPROGRAMS\Humidity.lnk"
    Delete "$INSTDIR\humidity.exe"
    Delete "$INSTDIR\humidity-cli.exe"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "Software\Microsoft\Windows\CurrentVersion\Uninstall\Humidity"
SectionEnd
