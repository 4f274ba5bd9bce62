// A SAT device for the tests: the sixteen functions of the maker's library, answering as a script file says
// and recording every call. The script is the file named by TALVEX_SAT_EMULADOR, read at each call:
//
//   [geral]                   codigo_ativacao=...  codigo_emergencia=...
//   [<function>]              codigo=06000  erro=0000  mensagem=...  sefaz_codigo=...  sefaz_mensagem=...
//                             payload_arquivo=<file sent as Base64>  payload=<Base64 as it stands>
//                             extra=<fields after the payload>  sessao=<number answered instead of the one
//                             sent> atraso_ms=<delay>  resposta=<the whole line, {sessao} replaced>  nulo=1
//
// A wrong activation code gets that function's error line. TrocarCodigoDeAtivacao keeps the new code in
// <script>.codigo. Each call is one line of <script>.chamadas: the function name and every argument in its
// order, each as Base64 of its bytes, separated by tabs. Answers are remembered by session, so
// ConsultarNumeroSessao gives back an earlier answer (or 11003) and ConsultarUltimaSessaoFiscal the last.

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#define EXPORTA extern "C" __attribute__((visibility("default")))

namespace {

using Secao = std::map<std::string, std::string>;
using Roteiro = std::map<std::string, Secao>;

std::string roteiroArquivo() {
    const char* p = std::getenv("TALVEX_SAT_EMULADOR");
    return p ? p : "";
}

std::string lerArquivo(const std::string& nome) {
    std::ifstream f(nome, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

Roteiro lerRoteiro() {
    Roteiro r;
    std::istringstream in(lerArquivo(roteiroArquivo()));
    std::string linha, secao;
    while (std::getline(in, linha)) {
        if (!linha.empty() && linha.back() == '\r')
            linha.pop_back();
        if (linha.size() > 1 && linha.front() == '[' && linha.back() == ']') {
            secao = linha.substr(1, linha.size() - 2);
            r[secao];
            continue;
        }
        const auto eq = linha.find('=');
        if (eq != std::string::npos)
            r[secao][linha.substr(0, eq)] = linha.substr(eq + 1);
    }
    return r;
}

std::string valor(const Roteiro& r, const std::string& secao, const std::string& chave,
                  const std::string& padrao = "") {
    const auto s = r.find(secao);
    if (s == r.end())
        return padrao;
    const auto v = s->second.find(chave);
    return v == s->second.end() ? padrao : v->second;
}

std::string base64(const std::string& in) {
    static const char* t = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        const unsigned v =
            (unsigned char)in[i] << 16 | (unsigned char)in[i + 1] << 8 | (unsigned char)in[i + 2];
        out += t[v >> 18 & 63];
        out += t[v >> 12 & 63];
        out += t[v >> 6 & 63];
        out += t[v & 63];
    }
    if (i < in.size()) {
        unsigned v = (unsigned char)in[i] << 16;
        if (i + 1 < in.size())
            v |= (unsigned char)in[i + 1] << 8;
        out += t[v >> 18 & 63];
        out += t[v >> 12 & 63];
        out += i + 1 < in.size() ? t[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

struct Argumento {
    std::string bytes;
    Argumento(const char* s) : bytes(s ? s : "") {}
    Argumento(std::int32_t v) : bytes(std::to_string(v)) {}
};

void registrar(const char* funcao, const std::vector<Argumento>& args) {
    std::ofstream f(roteiroArquivo() + ".chamadas", std::ios::binary | std::ios::app);
    f << funcao;
    for (const auto& a : args)
        f << '\t' << base64(a.bytes);
    f << '\n';
}

std::string codigoAtual(const Roteiro& r) {
    std::ifstream f(roteiroArquivo() + ".codigo", std::ios::binary);
    std::string c;
    if (f && std::getline(f, c))
        return c;
    return valor(r, "geral", "codigo_ativacao");
}

// What the device answered, by session; ConsultarNumeroSessao reads it.
std::map<int, std::string>& respostas() {
    static std::map<int, std::string> m;
    return m;
}
int& ultimaSessao() {
    static int s = -1;
    return s;
}

std::string& buffer() {
    static std::string b;
    return b;
}

const char* devolver(const std::string& linha, const Roteiro& r, const std::string& funcao) {
    const int atraso = std::atoi(valor(r, funcao, "atraso_ms", "0").c_str());
    if (atraso > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(atraso));
    if (valor(r, funcao, "nulo") == "1")
        return nullptr;
    buffer() = linha;
    return buffer().c_str();
}

std::string substituir(std::string s, const std::string& de, const std::string& por) {
    for (auto p = s.find(de); p != std::string::npos; p = s.find(de, p + por.size()))
        s.replace(p, de.size(), por);
    return s;
}

// The line of an answer as the script describes it, for the session given.
std::string montar(const Roteiro& r, const std::string& funcao, const std::string& codigoPadrao, int sessao) {
    const std::string literal = valor(r, funcao, "resposta");
    if (!literal.empty())
        return substituir(literal, "{sessao}", std::to_string(sessao));
    std::string l = std::to_string(sessao) + "|" + valor(r, funcao, "codigo", codigoPadrao);
    const std::string erro = valor(r, funcao, "erro");
    if (!erro.empty())
        l += "|" + erro;
    l += "|" + valor(r, funcao, "mensagem", "Emulador: " + funcao + " executado") + "|" +
         valor(r, funcao, "sefaz_codigo") + "|" + valor(r, funcao, "sefaz_mensagem");
    const std::string arquivo = valor(r, funcao, "payload_arquivo");
    if (!arquivo.empty())
        l += "|" + base64(lerArquivo(arquivo));
    else if (r.count(funcao) && r.at(funcao).count("payload"))
        l += "|" + valor(r, funcao, "payload");
    const std::string extra = valor(r, funcao, "extra");
    if (!extra.empty())
        l += "|" + extra;
    return l;
}

int sessaoRespondida(const Roteiro& r, const std::string& funcao, int sessao) {
    const std::string s = valor(r, funcao, "sessao");
    return s.empty() ? sessao : std::atoi(s.c_str());
}

// One command: record it, check the activation code, answer, and remember the answer of its session.
const char* comando(const char* funcao, int base, int sessao, const char* ativacao,
                    const std::vector<Argumento>& args) {
    registrar(funcao, args);
    const Roteiro r = lerRoteiro();
    const std::string codigoPadrao = (base < 10000 ? "0" : "") + std::to_string(base);
    const std::string codigo = codigoAtual(r);
    if (ativacao && !codigo.empty() && codigo != ativacao) {
        const std::string erro = (base + 1 < 10000 ? "0" : "") + std::to_string(base + 1);
        return devolver(std::to_string(sessao) + "|" + erro + "|Código de ativação inválido||", r, funcao);
    }
    const std::string linha = montar(r, funcao, codigoPadrao, sessao);
    respostas()[sessao] = linha;
    ultimaSessao() = sessao;
    const int outra = sessaoRespondida(r, funcao, sessao);
    return devolver(outra == sessao ? linha : montar(r, funcao, codigoPadrao, outra), r, funcao);
}

} // namespace

EXPORTA const char* AtivarSAT(std::int32_t numeroSessao, std::int32_t subComando,
                              const char* codigoDeAtivacao, const char* CNPJ, std::int32_t cUF) {
    // Activation sets the code the device takes from then on.
    registrar("AtivarSAT", {numeroSessao, subComando, codigoDeAtivacao, CNPJ, cUF});
    const Roteiro r = lerRoteiro();
    const std::string linha = montar(r, "AtivarSAT", "04000", numeroSessao);
    respostas()[numeroSessao] = linha;
    return devolver(linha, r, "AtivarSAT");
}

EXPORTA const char* ComunicarCertificadoICPBRASIL(std::int32_t numeroSessao, const char* codigoDeAtivacao,
                                                  const char* certificado) {
    return comando("ComunicarCertificadoICPBRASIL", 5000, numeroSessao, codigoDeAtivacao,
                   {numeroSessao, codigoDeAtivacao, certificado});
}

EXPORTA const char* EnviarDadosVenda(std::int32_t numeroSessao, const char* codigoDeAtivacao,
                                     const char* dadosVenda) {
    return comando("EnviarDadosVenda", 6000, numeroSessao, codigoDeAtivacao,
                   {numeroSessao, codigoDeAtivacao, dadosVenda});
}

EXPORTA const char* CancelarUltimaVenda(std::int32_t numeroSessao, const char* codigoDeAtivacao,
                                        const char* chave, const char* dadosCancelamento) {
    return comando("CancelarUltimaVenda", 7000, numeroSessao, codigoDeAtivacao,
                   {numeroSessao, codigoDeAtivacao, chave, dadosCancelamento});
}

EXPORTA const char* ConsultarSAT(std::int32_t numeroSessao) {
    return comando("ConsultarSAT", 8000, numeroSessao, nullptr, {numeroSessao});
}

#ifndef EMULADOR_SEM_TESTE_FIM_A_FIM
EXPORTA const char* TesteFimAFim(std::int32_t numeroSessao, const char* codigoDeAtivacao,
                                 const char* dadosVenda) {
    return comando("TesteFimAFim", 9000, numeroSessao, codigoDeAtivacao,
                   {numeroSessao, codigoDeAtivacao, dadosVenda});
}
#endif

EXPORTA const char* ConsultarStatusOperacional(std::int32_t numeroSessao, const char* codigoDeAtivacao) {
    return comando("ConsultarStatusOperacional", 10000, numeroSessao, codigoDeAtivacao,
                   {numeroSessao, codigoDeAtivacao});
}

EXPORTA const char* ConsultarNumeroSessao(std::int32_t numeroSessao, const char* codigoDeAtivacao,
                                          std::int32_t cNumeroDeSessao) {
    registrar("ConsultarNumeroSessao", {numeroSessao, codigoDeAtivacao, cNumeroDeSessao});
    const Roteiro r = lerRoteiro();
    const std::string f = "ConsultarNumeroSessao";
    if (!valor(r, f, "resposta").empty())
        return devolver(montar(r, f, "11000", numeroSessao), r, f);
    const auto achada = respostas().find(cNumeroDeSessao);
    if (achada == respostas().end())
        return devolver(std::to_string(numeroSessao) + "|11003|Sessão não existe||", r, f);
    const std::string& linha = achada->second;
    const int sessao = sessaoRespondida(r, f, cNumeroDeSessao);
    return devolver(std::to_string(sessao) + linha.substr(linha.find('|')), r, f);
}

EXPORTA const char* ConfigurarInterfaceDeRede(std::int32_t numeroSessao, const char* codigoDeAtivacao,
                                              const char* dadosConfiguracao) {
    return comando("ConfigurarInterfaceDeRede", 12000, numeroSessao, codigoDeAtivacao,
                   {numeroSessao, codigoDeAtivacao, dadosConfiguracao});
}

EXPORTA const char* AssociarAssinatura(std::int32_t numeroSessao, const char* codigoDeAtivacao,
                                       const char* CNPJvalue, const char* assinaturaCNPJs) {
    return comando("AssociarAssinatura", 13000, numeroSessao, codigoDeAtivacao,
                   {numeroSessao, codigoDeAtivacao, CNPJvalue, assinaturaCNPJs});
}

EXPORTA const char* AtualizarSoftwareSAT(std::int32_t numeroSessao, const char* codigoDeAtivacao) {
    return comando("AtualizarSoftwareSAT", 14000, numeroSessao, codigoDeAtivacao,
                   {numeroSessao, codigoDeAtivacao});
}

EXPORTA const char* ExtrairLogs(std::int32_t numeroSessao, const char* codigoDeAtivacao) {
    return comando("ExtrairLogs", 15000, numeroSessao, codigoDeAtivacao, {numeroSessao, codigoDeAtivacao});
}

EXPORTA const char* BloquearSAT(std::int32_t numeroSessao, const char* codigoDeAtivacao) {
    return comando("BloquearSAT", 16000, numeroSessao, codigoDeAtivacao, {numeroSessao, codigoDeAtivacao});
}

EXPORTA const char* DesbloquearSAT(std::int32_t numeroSessao, const char* codigoDeAtivacao) {
    return comando("DesbloquearSAT", 17000, numeroSessao, codigoDeAtivacao, {numeroSessao, codigoDeAtivacao});
}

EXPORTA const char* TrocarCodigoDeAtivacao(std::int32_t numeroSessao, const char* codigoDeAtivacao,
                                           std::int32_t opcao, const char* novoCodigo,
                                           const char* confNovoCodigo) {
    registrar("TrocarCodigoDeAtivacao", {numeroSessao, codigoDeAtivacao, opcao, novoCodigo, confNovoCodigo});
    const Roteiro r = lerRoteiro();
    const std::string f = "TrocarCodigoDeAtivacao";
    const std::string atual = opcao == 2 ? valor(r, "geral", "codigo_emergencia") : codigoAtual(r);
    const std::string s = std::to_string(numeroSessao);
    if (atual != (codigoDeAtivacao ? codigoDeAtivacao : ""))
        return devolver(s + "|18001|Código de ativação inválido||", r, f);
    if (std::string(novoCodigo ? novoCodigo : "") != (confNovoCodigo ? confNovoCodigo : ""))
        return devolver(s + "|18002|Código de ativação e confirmação diferentes||", r, f);
    std::ofstream(roteiroArquivo() + ".codigo", std::ios::binary | std::ios::trunc) << novoCodigo;
    const std::string linha = montar(r, f, "18000", numeroSessao);
    respostas()[numeroSessao] = linha;
    return devolver(linha, r, f);
}

#ifndef EMULADOR_SEM_ULTIMA_SESSAO
EXPORTA const char* ConsultarUltimaSessaoFiscal(std::int32_t numeroSessao, const char* codigoDeAtivacao) {
    registrar("ConsultarUltimaSessaoFiscal", {numeroSessao, codigoDeAtivacao});
    const Roteiro r = lerRoteiro();
    const std::string f = "ConsultarUltimaSessaoFiscal";
    if (!valor(r, f, "resposta").empty() || ultimaSessao() < 0)
        return devolver(montar(r, f, "19000", numeroSessao), r, f);
    return devolver(respostas()[ultimaSessao()], r, f);
}
#endif
