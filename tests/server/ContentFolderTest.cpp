// On SQLite the cloud saves' bytes live as files in the folder beside the
// database: one file per kept version, gone with the version it held, never
// written for a refused upload, and a damaged one is reported, never served.

#include <fstream>
#include <set>

#include "server/ContentFolder.h"
#include "ServerTestSupport.h"

namespace server_test {
namespace {

// Each test acts through a client of the running server and then checks two sides: what the client
// gets back, and which files lie in the folder. Contents() depends on the database being named
// backend.db in folder_, since the folder's name is built from it.
class ContentFolderTest : public ServerTest {
 protected:
  std::filesystem::path Contents() const { return folder_ / "backend.db-files"; }
  // The iterator throws if the folder does not exist, so an empty set means a folder that is there
  // with nothing in it.
  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Contents())) names.insert(entry.path().filename());
    return names;
  }
  std::size_t ContentBytesInDatabase() {
    // Asks the server's own store, in a transaction. SUM over no rows is NULL, and COALESCE makes
    // that 0 so AsInt gets a number.
    return server_->Store().Run([](server::Transaction& tx) {
      auto rows = tx.Query("SELECT COALESCE(SUM(length(data)), 0) FROM file_contents");
      return static_cast<std::size_t>(server::AsInt(rows[0][0]));
    });
  }
};

TEST_P(ContentFolderTest, EachKeptVersionIsOneFileBesideTheDatabase) {
  auto& client = LoggedInClient();
  const std::string first(470 * 1024, 'a');
  ASSERT_TRUE(UploadSave(client, first).Ok());
  // Asserted, not expected: the next line dereferences begin(), which an empty set does not allow.
  ASSERT_EQ(Files().size(), 1u);
  EXPECT_EQ(std::filesystem::file_size(Contents() / *Files().begin()), first.size());
  EXPECT_EQ(ContentBytesInDatabase(), 0u) << "the database keeps no bytes";
  // Copied by value, because the set Files() returns is gone at the end of this statement.
  const auto firstFile = *Files().begin();

  ASSERT_TRUE(UploadSave(client, "second version").Ok());
  ASSERT_EQ(Files().size(), 1u) << "the replaced version's file went with it";
  // The count alone would also hold if the old file were overwritten; a new name shows the second
  // version got a file of its own.
  EXPECT_NE(*Files().begin(), firstFile);
  EXPECT_EQ(*DownloadSave(client).value, "second version");
}

TEST_P(ContentFolderTest, AnAbortedUploadLeavesNoFile) {
  auto& client = LoggedInClient();
  // The steps are called one by one, without UploadSave, so the upload can be stopped between the
  // put and the finalize.
  auto initiate = Wait<std::vector<FileUploadDetail>>(
      [&](auto ok, auto err) { client.InitiateFileUploads(EntityOf(client), {"save_game"}, ok, err); });
  ASSERT_TRUE(initiate.Ok());
  ASSERT_TRUE(WaitDone([&](auto ok, auto err) { client.UploadFile(initiate.value->front().UploadUrl, "bytes", ok, err); }).Ok());
  // The file is there before any finalize, so the abort below has something to remove.
  EXPECT_EQ(Files().size(), 1u);
  ASSERT_TRUE(WaitDone([&](auto ok, auto err) { client.AbortFileUploads(EntityOf(client), {"save_game"}, ok, err); }).Ok());
  EXPECT_TRUE(Files().empty());
}

TEST_P(ContentFolderTest, ARefusedUploadWritesNothingAndTheConnectionGoesOn) {
  // Both clients are logged in, so the refusal below turns on whose upload it is, not on a session
  // being absent.
  auto& owner = LoggedInClient();
  auto& stranger = LoggedInClient();
  auto initiate = Wait<std::vector<FileUploadDetail>>(
      [&](auto ok, auto err) { owner.InitiateFileUploads(EntityOf(owner), {"save_game"}, ok, err); });
  ASSERT_TRUE(initiate.Ok());
  auto put = WaitDone(
      [&](auto ok, auto err) { stranger.UploadFile(initiate.value->front().UploadUrl, std::string(300 * 1024, 'x'), ok, err); });
  EXPECT_EQ(put.Code(), static_cast<int>(ErrorCode::AccessDenied));
  EXPECT_TRUE(Files().empty());
  // The refused bytes were read off the kept-alive connection: the next
  // call on it is answered as itself.
  ASSERT_TRUE(UploadSave(stranger, "the stranger's own").Ok());
  EXPECT_EQ(*DownloadSave(stranger).value, "the stranger's own");
}

TEST_P(ContentFolderTest, TheLastTryOfAnUploadIsTheVersionAndALateOneChangesNothing) {
  auto& client = LoggedInClient();
  auto initiate = Wait<std::vector<FileUploadDetail>>(
      [&](auto ok, auto err) { client.InitiateFileUploads(EntityOf(client), {"save_game"}, ok, err); });
  ASSERT_TRUE(initiate.Ok());
  // All three puts go to this one URL; only the finalize between them changes the answer.
  const std::string url = initiate.value->front().UploadUrl;
  auto put = [&](const std::string& bytes) {
    return WaitDone([&](auto ok, auto err) { client.UploadFile(url, bytes, ok, err); });
  };
  // The first try is longer than the second, 2000 bytes against 14, so a tail left over from it
  // would show in the download.
  ASSERT_TRUE(put(std::string(2000, 'a')).Ok());
  ASSERT_TRUE(put("the second try").Ok());
  ASSERT_TRUE(WaitDone([&](auto ok, auto err) { client.FinalizeFileUploads(EntityOf(client), {"save_game"}, ok, err); }).Ok());
  EXPECT_EQ(*DownloadSave(client).value, "the second try");
  // The finalize closed the upload, so its URL no longer names anything to write to.
  EXPECT_EQ(put("too late").Code(), static_cast<int>(ErrorCode::FileNotFound));
  EXPECT_EQ(*DownloadSave(client).value, "the second try");
  EXPECT_EQ(Files().size(), 1u);
}

TEST_P(ContentFolderTest, ADamagedFileIsReportedNeverServed) {
  auto& client = LoggedInClient();
  ASSERT_TRUE(UploadSave(client, std::string(4096, 'z')).Ok());
  // Cut from 4096 bytes to 100 with the file left in place: here the content is wrong, while the
  // removal further down tests a file that is absent.
  std::filesystem::resize_file(Contents() / *Files().begin(), 100);
  auto damaged = DownloadSave(client);
  EXPECT_EQ(damaged.Code(), static_cast<int>(ErrorCode::InternalError));
  std::filesystem::remove(Contents() / *Files().begin());
  // InternalError and not FileNotFound: the save is still on record, only its bytes are gone.
  EXPECT_EQ(DownloadSave(client).Code(), static_cast<int>(ErrorCode::InternalError));
  // A new upload mends it.
  ASSERT_TRUE(UploadSave(client, "mended").Ok());
  EXPECT_EQ(*DownloadSave(client).value, "mended");
}

// A key is never a path.
TEST(ContentFolderKeys, OnlyTheServersOwnNamesAreKeys) {
  const auto folder = std::filesystem::temp_directory_path() / UniqueName("content_keys_");
  server::ContentFolder contents(folder);
  // The constructor itself must throw, before a byte is appended. The 300 letters fail on length
  // alone, since 'a' is accepted in the key further down.
  for (const std::string& key : std::vector<std::string>{"../escape", "a/b", "", "ABC", std::string(300, 'a')})
    EXPECT_THROW(server::ContentFolder::Writer(contents, key), server::StorageError) << key;
  {
    // The inner block destroys the writer before the file is read back.
    server::ContentFolder::Writer writer(contents, "0a1b-2c");
    writer.Append("hi", 2);
    writer.Finish();
  }
  EXPECT_EQ(contents.Read("0a1b-2c").value_or(""), "hi");
  // A key that is well formed but has no file gives an empty optional, not an exception.
  EXPECT_FALSE(contents.Read("ffff").has_value());
  std::filesystem::remove_all(folder);
}

// SQLite only, as the tests look into the folder beside the database file.
INSTANTIATE_TEST_SUITE_P(Stores, ContentFolderTest, ::testing::Values("SQLite"), StoreName);

}  // namespace
}  // namespace server_test
