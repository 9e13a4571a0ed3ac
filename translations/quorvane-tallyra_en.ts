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
<context>
    <name>DecisionsOverviewModel</name>
    <message numerus="yes">
        <source>%1, pros %2 stars, cons %3 stars, %n reason(s)</source>
        <translation>
            <numerusform>%1, pros %2 stars, cons %3 stars, %n reason</numerusform>
            <numerusform>%1, pros %2 stars, cons %3 stars, %n reasons</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DetailsPane</name>
    <message numerus="yes">
        <source>%n stars</source>
        <translation>
            <numerusform>%n star</numerusform>
            <numerusform>%n stars</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>VerdictChart</name>
    <message numerus="yes">
        <source>Margin over %n days, from %1 on %2 to %3 on %4</source>
        <translation>
            <numerusform>Margin over %n day, from %1 on %2 to %3 on %4</numerusform>
            <numerusform>Margin over %n days, from %1 on %2 to %3 on %4</numerusform>
        </translation>
    </message>
</context>
</TS>
