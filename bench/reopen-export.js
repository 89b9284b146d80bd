// args: the document package to open, the PDF to write.
var doc = app.open(args[0]);
doc.export({to: args[1]});
