#pragma once

// How the user asked for an import, interleave or annotation merge.
struct OVImportOptions
{
    // The chosen files go in natural order of their names (Meta held).
    bool sortByName = false;
    // Titles and file names swap roles as source names (Ctrl held).
    bool invertsSourceNameRule = false;
    // Files that could not be used are told in one alert through the
    // document's prompt; scripts turn this off and read the result.
    bool showsAlerts = true;
};
