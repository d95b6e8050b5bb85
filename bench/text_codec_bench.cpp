// Conversion speed of the data-file codec on register text: mostly ASCII JSON with
// Chinese remarks and group names, as a list fill reads it.
#include <benchmark/benchmark.h>

#include <string>

#include "store/text_codec.h"

namespace {

std::string RegisterText(int records) {
  std::string text = "[";
  for (int i = 0; i < records; ++i) {
    text += R"({"IP":"192.168.10.)" + std::to_string(i % 250) +
            R"(","端口":"3389","用户名":"Administrator","密码":"9F86D081884C7D65",)"
            R"("备注":"华东机房 第)" +
            std::to_string(i) +
            R"(台 € 续费","IP位置":"浙江省杭州市 电信","到期时间":"2025-06-30","费用":"128.5"},)";
  }
  text += "]";
  return text;
}

void BM_AnsiToUtf8(benchmark::State& state) {
  const std::string bytes = tarnwick::Utf8ToAnsi(RegisterText(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    benchmark::DoNotOptimize(tarnwick::AnsiToUtf8(bytes));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_AnsiToUtf8)->Arg(1)->Arg(500);

void BM_Utf8ToAnsi(benchmark::State& state) {
  const std::string text = RegisterText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(tarnwick::Utf8ToAnsi(text));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Utf8ToAnsi)->Arg(1)->Arg(500);

// Text outside code page 936: four-byte codes, found by a search of the range table.
void BM_FourByteRoundTrip(benchmark::State& state) {
  std::string text;
  for (int i = 0; i < 200; ++i) {
    text += "\u00C0\u1E00\u3400\U0001F600";
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(tarnwick::AnsiToUtf8(tarnwick::Utf8ToAnsi(text)));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_FourByteRoundTrip);

}  // namespace
