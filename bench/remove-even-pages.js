// args: the PDF to open, the PDF to write. Keeps the odd pages (1, 3, 5…).
var doc = app.open(args[0]);
var even = [];
for (var index = 1; index < doc.pageCount; index += 2)
  even.push(index);
doc.removePages(even);
doc.export({to: args[1]});
