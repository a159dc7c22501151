<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>CNuvoraWnd</name>
    <message>
        <source>New Wallpapers</source>
        <translation>Nouveaux fonds d&apos;écran</translation>
    </message>
    <message>
        <source>Show All New Wallpapers</source>
        <translation>Afficher tous les nouveaux fonds d&apos;écran</translation>
    </message>
    <message>
        <source>Hide All New Wallpapers</source>
        <translation>Masquer tous les nouveaux fonds d&apos;écran</translation>
    </message>
    <message>
        <source>There are new wallpapers available 
from Tellbrook</source>
        <translation>De nouveaux fonds d&apos;écran sont disponibles 
chez Tellbrook</translation>
    </message>
    <message>
        <source>New wallpapers could not be read 
from Tellbrook</source>
        <translation>Les nouveaux fonds d&apos;écran n&apos;ont pas pu 
être lus chez Tellbrook</translation>
    </message>
    <message>
        <source>Show New Wallpapers</source>
        <translation>Afficher les nouveaux fonds d&apos;écran</translation>
    </message>
    <message>
        <source>Show new wallpapers.</source>
        <translation>Afficher les nouveaux fonds d&apos;écran.</translation>
    </message>
    <message>
        <source> : New Wallpapers</source>
        <translation> : nouveaux fonds d&apos;écran</translation>
    </message>
    <message>
        <source> : Checking For New Wallpapers</source>
        <translation> : recherche de nouveaux fonds d&apos;écran</translation>
    </message>
    <message>
        <source> : New Wallpapers Found</source>
        <translation> : nouveaux fonds d&apos;écran trouvés</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Masquer</translation>
    </message>
    <message>
        <source>Hide %1</source>
        <translation>Masquer %1</translation>
    </message>
    <message>
        <source>There are no new wallpapers.</source>
        <translation>Il n&apos;y a pas de nouveaux fonds d&apos;écran.</translation>
    </message>
</context>
</TS>
