<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>DataCommands</name>
    <message numerus="yes">
        <source>%n decision(s) imported.</source>
        <translation>
            <numerusform>%n decision imported.</numerusform>
            <numerusform>%n decisions imported.</numerusform>
        </translation>
    </message>
</context>
</TS>
