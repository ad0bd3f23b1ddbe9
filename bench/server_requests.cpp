// Answers per second of tarvolen-server on the loopback: a data file fetched the way
// the app's raw client fetches it (a new connection each time), a map tile, and a
// comment read.
#include <benchmark/benchmark.h>

#include "platform/codec/md5.h"
#include "support/local_server.h"
#include "support/scratch_dir.h"

namespace {

struct Fixture {
  tvtest::ScratchDir dir{"bench-server"};
  std::unique_ptr<tvtest::LocalServer> server;
  Fixture() {
    dir.write("pkg/current.txt", "v1\n");
    dir.write("pkg/markers_common.bin", std::string(100 * 1024, 'm'));
    dir.write("pkg/tiles/14/9000/6000.png", std::string(12 * 1024, 't'));
    dir.write("server.ini", "[comments]\ndatabase = " + dir.file("comments.sqlite") + "\n");
    server = std::make_unique<tvtest::LocalServer>(
        std::vector<std::string>{"--root", dir.file("pkg"), "--settings", dir.file("server.ini")});
  }
};

// Made on first use and destroyed at exit, which stops the server.
Fixture& fixture() {
  static Fixture f;
  return f;
}

void fetch(benchmark::State& state, const std::string& request) {
  Fixture& f = fixture();
  if (!f.server->ok()) {
    state.SkipWithError(f.server->error().c_str());
    return;
  }
  size_t bytes = 0;
  for (auto _ : state) {
    const tvtest::RawExchange r = tvtest::exchange(f.server->port(), request);
    if (!r.closed) {
      state.SkipWithError("the answer did not end with the connection");
      return;
    }
    bytes += r.bytes.size();
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void BM_DataFile100k(benchmark::State& state) {
  fetch(state, tvtest::appRequest("127.0.0.1", "/tarvolen/data/v1/markers_common.bin"));
}
BENCHMARK(BM_DataFile100k)->UseRealTime();

void BM_Tile(benchmark::State& state) { fetch(state, tvtest::appRequest("127.0.0.1", "/hot/14/9000/6000.png")); }
BENCHMARK(BM_Tile)->UseRealTime();

void BM_ReadComments(benchmark::State& state) {
  const std::string hash = plat::codec::md5Hex("12tarvolenkey");
  fetch(state, tvtest::appRequest("127.0.0.1", "/tarvolen/comments/ReadComments.php?resource_id=12&hash=" + hash +
                                                   "&limit=200&offset=0"));
}
BENCHMARK(BM_ReadComments)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
