// BLOCK, WBLOCK, INSERT and IMAGEATTACH: the selection afterwards, the block file
// as ezdxf reads it, and the image dialog's folder and choice.

#include "DraftingFixture.h"

#include "PythonScript.h"
#include "TempFolder.h"
#include "commands/SelectionCommands.h"
#include "ui/FileDialogRecorder.h"

#include <QImage>

#include <cstdlib>

class BlockCommandsTest : public DraftingFixture {
protected:
    cad::Entity& a() { return *m_a; }
    cad::Entity& b() { return *m_b; }
    void SetUp() override {
        DraftingFixture::SetUp();
        m_a = &doc().add(cad::LineData{{0, 0, 0}, {10, 5, 0}});
        m_b = &doc().add(cad::LineData{{-2, 3, 0}, {4, 7, 0}});
        doc().clearUndo();
        Actions::selectEntity(m_a);
        Actions::selectEntity(m_b);
    }
    cad::Entity* m_a = nullptr;
    cad::Entity* m_b = nullptr;
};

TEST_F(BlockCommandsTest, BlockTakesTheSelectionInAndLeavesNothingSelected) {
    script->type("Rib").type("0,0");
    run("BLOCK");
    ASSERT_NE(doc().findBlock("Rib"), nullptr);
    EXPECT_EQ(doc().findBlock("Rib")->count(), 2);
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(last().kind(), cad::EntityKind::Insert);
    EXPECT_EQ(selection().count(), 0);
    EXPECT_FALSE(selection().highlight);
    EXPECT_FALSE(last().gripsShown());
    ASSERT_TRUE(doc().undo());
    EXPECT_FALSE(doc().canUndo());
    EXPECT_EQ(count(), 2);

    // cancelled: nothing made, yet the selection is emptied with its grips
    Actions::selectEntity(&a());
    cancel();
    run("BLOCK");
    EXPECT_EQ(count(), 2);
    EXPECT_FALSE(doc().canUndo());
    EXPECT_EQ(selection().count(), 0);
    EXPECT_FALSE(a().gripsShown());

    // the block inserted again
    script->type("Rib").type("20,0");
    ASSERT_TRUE(doc().redo());
    run("INSERT");
    EXPECT_EQ(last().data<cad::InsertData>().insertionPoint, (cad::Point{20, 0, 0}));
}

TEST_F(BlockCommandsTest, WblockWritesTheSelectionAsADrawingAnotherReaderOpens) {
    testing_support::TempFolder folder;
    const std::string path = (folder.path() / "Rib.dxf").string();
    script->type(path).type("0,0");
    run("WBLOCK");
    EXPECT_EQ(selection().count(), 2);   // left as it was
    const auto read = testing_support::runPythonScript(COMMANDS_TEST_SCRIPTS "/line_handles.py", {path},
                                                       folder.path() / "ezdxf.txt");
    ASSERT_EQ(read.status, 0) << read.output;
    // handles are the file's own; the points are the lines'
    EXPECT_TRUE(read.output.find(" 0,0 10,5\n") != std::string::npos) << read.output;
    EXPECT_TRUE(read.output.find(" -2,3 4,7\n") != std::string::npos) << read.output;
    EXPECT_EQ(count(), 2);
}

TEST_F(BlockCommandsTest, ImageAttachAsksForAnExistingImageInTheRightFolder) {
    testing_support::TempFolder folder;
    ui::FileDialogRecorder dialogs;
    dialogs.queueCancel();
    run("IMAGEATTACH");
    ASSERT_EQ(dialogs.shown().size(), 1u);
    const ui::FileDialogRequest& asked = dialogs.shown().front();
    EXPECT_TRUE(asked.open);
    EXPECT_EQ(asked.title, "Insert Image File");
    EXPECT_EQ(asked.nameFilters, std::vector<std::string>{"Image Formats (*.bmp *.gif *.jpg *.tif)"});
    EXPECT_EQ(asked.defaultSuffix, "bmp");
    EXPECT_TRUE(asked.fileMustExist);
    EXPECT_EQ(asked.directory, std::getenv("HOME"));   // no folder used yet
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(script->requests(), 0);

    // a TIFF in the last folder a dialog recorded; that folder stays as it was
    const std::string tif = (folder.path() / "panel.tif").string();
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(QString::fromStdString(tif), "TIFF"));
    app->curr_path = folder.path().string();
    dialogs.queueFile(tif);
    script->type("1,2").type("8");
    run("IMAGEATTACH");
    EXPECT_EQ(dialogs.shown().back().directory, folder.path().string());
    EXPECT_EQ(app->curr_path, folder.path().string());
    ASSERT_EQ(count(), 3);
    const auto& img = last().data<cad::ImageData>();
    EXPECT_EQ(img.imageFileName, tif);
    EXPECT_EQ(img.pixelWidth, 40);
    EXPECT_DOUBLE_EQ(img.width(), 8.0);
}
