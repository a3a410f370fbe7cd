// The cloud save file: versions, stale uploads, pending operations and
// the wall between accounts.

#include "ServerTestSupport.h"

namespace server_test {
namespace {

class SaveFilesTest : public ServerTest {};

std::string SaveBytes(std::size_t size, char seed) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + i * 31);
  return bytes;
}

TEST_P(SaveFilesTest, AnUploadedSaveComesBackByteForByteWithItsVersion) {
  auto& client = LoggedInClient();
  auto none = DownloadSave(client);
  ASSERT_TRUE(none.Ok());
  EXPECT_TRUE(none.value->empty());

  const std::string bytes = SaveBytes(470 * 1024, 7);  // binary, zero bytes included
  ASSERT_TRUE(UploadSave(client, bytes).Ok());
  EXPECT_EQ(client.KnownFileVersion("save_game"), 1);
  auto back = DownloadSave(client);
  ASSERT_TRUE(back.Ok());
  EXPECT_EQ(*back.value, bytes);

  ASSERT_TRUE(UploadSave(client, "second").Ok());
  EXPECT_EQ(client.KnownFileVersion("save_game"), 2);
  EXPECT_EQ(*DownloadSave(client).value, "second");
}

TEST_P(SaveFilesTest, AnUploadThatDoesNotReplaceTheCurrentVersionIsRefused) {
  const std::string device = UniqueName("device-");
  auto& phone = NewClient();
  auto& tablet = NewClient();
  ASSERT_TRUE(Login(phone, device, true).Ok());
  ASSERT_TRUE(Login(tablet, device, false).Ok());
  ASSERT_TRUE(UploadSave(phone, "phone progress").Ok());

  // The tablet never saw version 1: its upload would overwrite it unseen.
  auto stale = UploadSave(tablet, "tablet progress");
  EXPECT_EQ(stale.Code(), static_cast<int>(ErrorCode::StaleFileVersion));
  EXPECT_EQ(*DownloadSave(phone).value, "phone progress");

  // Once it has read the cloud save (and settled), it may replace it.
  ASSERT_EQ(*DownloadSave(tablet).value, "phone progress");
  EXPECT_TRUE(UploadSave(tablet, "tablet progress").Ok());
  EXPECT_EQ(*DownloadSave(phone).value, "tablet progress");
}

TEST_P(SaveFilesTest, AnUploadThatLostTheRaceIsRefusedAtItsFinalStep) {
  const std::string device = UniqueName("device-");
  auto& phone = NewClient();
  auto& tablet = NewClient();
  ASSERT_TRUE(Login(phone, device, true).Ok());
  ASSERT_TRUE(Login(tablet, device, false).Ok());
  auto entity = EntityOf(phone);
  auto first = Wait<std::vector<FileUploadDetail>>(
      [&](auto ok, auto err) { phone.InitiateFileUploads(entity, {"save_game"}, ok, err); });
  ASSERT_TRUE(first.Ok());
  // The tablet finds an upload pending (1350), aborts it and uploads its own.
  auto pending = UploadSave(tablet, "tablet");
  EXPECT_EQ(pending.Code(), static_cast<int>(ErrorCode::FileOperationPending));
  ASSERT_TRUE(WaitDone([&](auto ok, auto err) { tablet.AbortFileUploads(entity, {"save_game"}, ok, err); }).Ok());
  ASSERT_TRUE(UploadSave(tablet, "tablet").Ok());
  // The phone's aborted upload has nowhere to go.
  auto put = WaitDone([&](auto ok, auto err) { phone.UploadFile(first.value->front().UploadUrl, "phone", ok, err); });
  EXPECT_EQ(put.Code(), static_cast<int>(ErrorCode::FileNotFound));
  EXPECT_EQ(*DownloadSave(tablet).value, "tablet");
}

// Two sessions of one account, the cloud file at version 1: the phone's
// upload is aborted and replaced by the tablet's. Whatever the phone does
// with it then is refused and leaves the tablet's upload as it was; on
// PostgreSQL also with the tablet on a second server.
TEST_P(SaveFilesTest, AnUploadAbortedByAnotherSessionIsNoLongerItsSessions) {
  std::vector<std::string> servers = {server_->Url()};
  std::unique_ptr<server::GameServer> second;
  if (GetParam() == "PostgreSQL") {
    second = std::make_unique<server::GameServer>(TestConfig(), server::Storage::Open(dbUrl_));
    std::string error;
    ASSERT_TRUE(second->Start("127.0.0.1", 0, error)) << error;
    servers.push_back(second->Url());
  }
  for (const auto& tabletServer : servers) {
    SCOPED_TRACE(tabletServer);
    const std::string device = UniqueName("device-");
    auto& phone = NewClient();
    BackendSettings settings;
    settings.BaseUrl = tabletServer;
    settings.TitleId = server_->Config().titleId;
    auto& tablet = *clients_.emplace_back(std::make_unique<BackendClient>(settings));
    ASSERT_TRUE(Login(phone, device, true).Ok());
    ASSERT_TRUE(Login(tablet, device, false).Ok());
    ASSERT_TRUE(UploadSave(phone, "version 1").Ok());
    ASSERT_EQ(*DownloadSave(tablet).value, "version 1");
    const auto entity = EntityOf(phone);
    const auto initiate = [&](BackendClient& c) {
      auto details = Wait<std::vector<FileUploadDetail>>(
          [&](auto ok, auto err) { c.InitiateFileUploads(entity, {"save_game"}, ok, err); });
      EXPECT_TRUE(details.Ok());
      return details.value ? details.value->front().UploadUrl : std::string();
    };
    const auto put = [&](BackendClient& c, const std::string& url, const std::string& bytes) {
      return WaitDone([&](auto ok, auto err) { c.UploadFile(url, bytes, ok, err); });
    };
    const auto finalise = [&](BackendClient& c) {
      return WaitDone([&](auto ok, auto err) { c.FinalizeFileUploads(entity, {"save_game"}, ok, err); });
    };
    const auto abort = [&](BackendClient& c) {
      return WaitDone([&](auto ok, auto err) { c.AbortFileUploads(entity, {"save_game"}, ok, err); });
    };

    const std::string phoneUrl = initiate(phone);
    ASSERT_TRUE(put(phone, phoneUrl, "phone progress").Ok());
    ASSERT_TRUE(abort(tablet).Ok());
    const std::string tabletUrl = initiate(tablet);
    ASSERT_TRUE(put(tablet, tabletUrl, "tablet progress").Ok());

    // The phone hears that its upload is gone; the cloud file stays at 1.
    EXPECT_EQ(finalise(phone).Code(), static_cast<int>(ErrorCode::StaleFileVersion));
    EXPECT_EQ(abort(phone).Code(), static_cast<int>(ErrorCode::StaleFileVersion));
    EXPECT_EQ(put(phone, phoneUrl, "phone again").Code(), static_cast<int>(ErrorCode::FileNotFound));
    EXPECT_EQ(put(phone, tabletUrl, "phone into the tablet's").Code(), static_cast<int>(ErrorCode::AccessDenied));
    EXPECT_EQ(phone.KnownFileVersion("save_game"), 1);
    EXPECT_EQ(*DownloadSave(phone).value, "version 1");

    // The tablet's upload went on untouched.
    ASSERT_TRUE(finalise(tablet).Ok());
    EXPECT_EQ(tablet.KnownFileVersion("save_game"), 2);
    EXPECT_EQ(*DownloadSave(phone).value, "tablet progress");
    // The phone, having read version 2, saves again as before.
    EXPECT_TRUE(UploadSave(phone, "phone progress").Ok());
    EXPECT_EQ(*DownloadSave(tablet).value, "phone progress");
  }
  clients_.clear();
  if (second) second->Stop();
}

TEST_P(SaveFilesTest, FinalisingWithoutContentIsFileNotFound) {
  auto& client = LoggedInClient();
  auto entity = EntityOf(client);
  ASSERT_TRUE(Wait<std::vector<FileUploadDetail>>(
                  [&](auto ok, auto err) { client.InitiateFileUploads(entity, {"save_game"}, ok, err); })
                  .Ok());
  auto finalise = WaitDone([&](auto ok, auto err) { client.FinalizeFileUploads(entity, {"save_game"}, ok, err); });
  EXPECT_EQ(finalise.Code(), static_cast<int>(ErrorCode::FileNotFound));
}

TEST_P(SaveFilesTest, TwoAccountsCannotReadOrWriteEachOthersSave) {
  auto& alice = LoggedInClient();
  auto& bob = LoggedInClient();
  ASSERT_TRUE(UploadSave(alice, "alice's progress").Ok());
  const EntityKey aliceEntity = EntityOf(alice);

  // Naming Alice's entity is refused on every file call.
  auto list = Wait<std::vector<CloudFile>>([&](auto ok, auto err) { bob.GetFiles(aliceEntity, ok, err); });
  EXPECT_EQ(list.Code(), static_cast<int>(ErrorCode::AccessDenied));
  EXPECT_EQ(UploadSave(bob, "bob overwrites", aliceEntity).Code(), static_cast<int>(ErrorCode::AccessDenied));
  auto abort = WaitDone([&](auto ok, auto err) { bob.AbortFileUploads(aliceEntity, {"save_game"}, ok, err); });
  EXPECT_EQ(abort.Code(), static_cast<int>(ErrorCode::AccessDenied));

  // Bob's download address reaches only his own file, which he has not.
  auto download = Wait<std::string>([&](auto ok, auto err) { bob.DownloadFile("/v1/files/download/save_game", ok, err); });
  EXPECT_EQ(download.Code(), static_cast<int>(ErrorCode::FileNotFound));

  // Alice's upload address does not take Bob's bytes.
  auto initiate = Wait<std::vector<FileUploadDetail>>(
      [&](auto ok, auto err) { alice.InitiateFileUploads(aliceEntity, {"save_game"}, ok, err); });
  ASSERT_TRUE(initiate.Ok());
  auto put = WaitDone([&](auto ok, auto err) { bob.UploadFile(initiate.value->front().UploadUrl, "bob", ok, err); });
  EXPECT_EQ(put.Code(), static_cast<int>(ErrorCode::AccessDenied));
  ASSERT_TRUE(WaitDone([&](auto ok, auto err) { alice.AbortFileUploads(aliceEntity, {"save_game"}, ok, err); }).Ok());

  EXPECT_EQ(*DownloadSave(alice).value, "alice's progress");
}

INSTANTIATE_TEST_SUITE_P(Stores, SaveFilesTest, ::testing::Values("SQLite", "PostgreSQL"), StoreName);

}  // namespace
}  // namespace server_test
