// Makes the seeds of the package driver: pdforvel --script make-package-seeds.js TEXT FOLDER
// opens a text file and saves FOLDER/Objects.pdfw holding objects of every kind a script
// makes; make-package-input.sh turns the package into an input.
var doc = app.open(args[0]);
doc.make("page", {mediaBox: [0, 0, 420, 595], cropBox: [18, 18, 18, 18]});
var page = doc.pages[0];
page.make("rectangle", {bounds: [50, 60, 120, 80], fillColor: "#3366cc", drawsFill: true});
page.make("oval", {bounds: [200, 60, 80, 40]});
page.make("polygon", {bounds: [300, 60, 80, 80], numberOfSides: 6});
page.make("line", {bounds: [50, 200, 200, 10]});
page.make("textBox", {bounds: [200, 300, 150, 40], text: "Scripted"});
page.make("note", {bounds: [400, 700, 20, 20], contents: "A note"});
page.make("freeText", {bounds: [72, 650, 200, 40], contents: "Free text"});
page.make("link", {bounds: [72, 620, 100, 20], url: "https://example.org/"});
page.make("square", {bounds: [72, 580, 40, 30]});
page.make("circle", {bounds: [130, 580, 40, 30]});
page.make("lineAnnotation", {bounds: [72, 60, 200, 24], startPoint: [0, 12], endPoint: [200, 12], endLineShape: "CArr"});
page.make("stamp", {bounds: [400, 600, 150, 50], name: "Approved"});
page.make("ink", {bounds: [72, 400, 100, 60], paths: [[[0, 0], [40, 60], [100, 10]]]});
page.make("textWidget", {bounds: [72, 500, 200, 24], fieldName: "name", stringValue: "Ada"});
page.make("buttonWidget", {bounds: [72, 470, 16, 16], fieldName: "agree", controlType: "ChBx", state: 1});
page.make("choiceWidget", {bounds: [72, 430, 120, 24], fieldName: "size", choices: ["S", "M", "L"], choice: "M"});
doc.make("watermark", {name: "DRAFT", opacity: 0.3});
doc.make("outline", {label: "Start", actionType: "GoTo", actionPageIndex: 1}, 0);
doc.pages[1].rotation = 90;
doc.save({File: args[1] + "/Objects"});
