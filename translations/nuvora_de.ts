<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>CNuvoraWnd</name>
    <message>
        <source>New Wallpapers</source>
        <translation>Neue Hintergrundbilder</translation>
    </message>
    <message>
        <source>Show All New Wallpapers</source>
        <translation>Alle neuen Hintergrundbilder anzeigen</translation>
    </message>
    <message>
        <source>Hide All New Wallpapers</source>
        <translation>Alle neuen Hintergrundbilder ausblenden</translation>
    </message>
    <message>
        <source>There are new wallpapers available 
from Tellbrook</source>
        <translation>Es gibt neue Hintergrundbilder 
von Tellbrook</translation>
    </message>
    <message>
        <source>New wallpapers could not be read 
from Tellbrook</source>
        <translation>Neue Hintergrundbilder konnten nicht 
von Tellbrook gelesen werden</translation>
    </message>
    <message>
        <source>Show New Wallpapers</source>
        <translation>Neue Hintergrundbilder anzeigen</translation>
    </message>
    <message>
        <source>Show new wallpapers.</source>
        <translation>Neue Hintergrundbilder anzeigen.</translation>
    </message>
    <message>
        <source> : New Wallpapers</source>
        <translation>: Neue Hintergrundbilder</translation>
    </message>
    <message>
        <source> : Checking For New Wallpapers</source>
        <translation>: Suche nach neuen Hintergrundbildern</translation>
    </message>
    <message>
        <source> : New Wallpapers Found</source>
        <translation>: Neue Hintergrundbilder gefunden</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <source>Hide %1</source>
        <translation>%1 ausblenden</translation>
    </message>
    <message>
        <source>There are no new wallpapers.</source>
        <translation>Es gibt keine neuen Hintergrundbilder.</translation>
    </message>
</context>
</TS>
