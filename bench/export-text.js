// args: the PDF to open, the text file to write.
var doc = app.open(args[0]);
doc.export({to: args[1], exportType: "xpPT"});
