/*
 * Turns each SAT command into a call through a function pointer resolved by name from the maker's
 * library. LoadDLLFunctions fills the pointer table, the commands gather the session number,
 * activation code and their own data, and chamar makes the call and copies the answer into a
 * QByteArray. Enum Funcao, the name list and the pointer table share one index, so they have to
 * change together. Unloading empties the table, after which a command ends in ErroCarregar until
 * the functions are loaded again.
 */
#include "fiscal/sat/sat_dinamico.h"

#include "fiscal/sat/sat.h"
#include "platform/base/text_codec.h"

#include <cstdint>

namespace talvex::sat {

namespace {

// Texts go to the library in the system's ANSI code page (the activation code the application gives) or as
// the bytes the component made; each stays alive for the call.
struct Ansi {
    explicit Ansi(const QString& s) : bytes(EncodeWin1252(s)) {}
    explicit Ansi(const QByteArray& b) : bytes(b) {}
    QByteArray bytes;
};

// The pointer leads into the Ansi's own bytes, so that object must outlive the library call; the
// commands keep theirs as named locals. The library sees a C string, which ends at the first zero
// byte.
const char* arg(const Ansi& a) {
    return a.bytes.constData();
}
std::int32_t arg(int v) {
    return std::int32_t(v);
}

} // namespace

SATBiblioteca::SATBiblioteca(TRUVeSAT& AOwner, const QString& AModeloStr) : TRUVeSATClass(AOwner) {
    // FModeloStr belongs to the base class, so it is assigned here and cannot stand in the
    // initialiser list.
    FModeloStr = AModeloStr;
}

SATBiblioteca::~SATBiblioteca() {
    // Done here because the base destructor can no longer reach this class's override. The
    // qualified name states which version runs.
    SATBiblioteca::UnLoadDLLFunctions();
}

// The order must match enum Funcao: index 8, fConsultarSAT, has to give "ConsultarSAT". A name out
// of place would resolve the wrong function without any compile error. fTotal is not a valid
// argument.
const char* SATBiblioteca::nomeFuncao(Funcao f) {
    static const char* const nomes[fTotal] = {"AssociarAssinatura",
                                              "AtivarSAT",
                                              "AtualizarSoftwareSAT",
                                              "BloquearSAT",
                                              "CancelarUltimaVenda",
                                              "ComunicarCertificadoICPBRASIL",
                                              "ConfigurarInterfaceDeRede",
                                              "ConsultarNumeroSessao",
                                              "ConsultarSAT",
                                              "ConsultarStatusOperacional",
                                              "DesbloquearSAT",
                                              "EnviarDadosVenda",
                                              "ExtrairLogs",
                                              "TesteFimAFim",
                                              "TrocarCodigoDeAtivacao",
                                              "ConsultarUltimaSessaoFiscal"};
    return nomes[f];
}

void SATBiblioteca::LoadDLLFunctions() {
    // Covers the fifteen functions before fConsultarUltimaSessaoFiscal, and an exception for one
    // of them goes to the caller. The optional function must stay last before fTotal, or the
    // entries after it would never be resolved.
    for (int f = 0; f < fConsultarUltimaSessaoFiscal; ++f)
        GetDLLFunction(nomeFuncao(Funcao(f)), FFuncoes[f]);
    // Older libraries lack it; the command then says so.
    try {
        GetDLLFunction(nomeFuncao(fConsultarUltimaSessaoFiscal), FFuncoes[fConsultarUltimaSessaoFiscal]);
    } catch (const ERUVeException&) {
        FFuncoes[fConsultarUltimaSessaoFiscal] = nullptr;
    }
}

void SATBiblioteca::UnLoadDLLFunctions() {
    TRUVeSATClass::UnLoadDLLFunctions();
    // Addresses into an unloaded library must not be called; with nulls here carregada answers
    // false and chamar stops at its first test.
    FFuncoes.fill(nullptr);
}

// Builds the C function type from the arguments themselves: an Ansi becomes const char*, an int
// becomes std::int32_t. Passing session, Ansi and int thus calls a const char* (*)(int32_t, const
// char*, int32_t). Nothing compares that with the library's real signature, so number, order and
// types at each call site must be right. ErroCarregar must not return, since the pointer is called
// next. A null answer becomes an empty array.
template <class... A> QByteArray SATBiblioteca::chamar(Funcao f, const A&... args) {
    if (!FFuncoes[f])
        ErroCarregar(nomeFuncao(f));
    using Tipo = const char* (*)(decltype(arg(args))...);
    const char* r = reinterpret_cast<Tipo>(FFuncoes[f])(arg(args)...);
    // The answer is the library's: copied at once, never freed here.
    return r ? QByteArray(r) : QByteArray();
}

QByteArray SATBiblioteca::AssociarAssinatura(const QByteArray& CNPJvalue, const QByteArray& assinaturaCNPJs) {
    const Ansi ativacao(Owner().codigoDeAtivacao()), cnpj(CNPJvalue), assinatura(assinaturaCNPJs);
    return chamar(fAssociarAssinatura, Owner().numeroSessao(), ativacao, cnpj, assinatura);
}

// Here the subcommand comes before the activation code, and the state code closes the list.
QByteArray SATBiblioteca::AtivarSAT(int subComando, const QByteArray& CNPJ, int cUF) {
    const Ansi ativacao(Owner().codigoDeAtivacao()), cnpj(CNPJ);
    return chamar(fAtivarSAT, Owner().numeroSessao(), subComando, ativacao, cnpj, cUF);
}

QByteArray SATBiblioteca::AtualizarSoftwareSAT() {
    const Ansi ativacao(Owner().codigoDeAtivacao());
    return chamar(fAtualizarSoftwareSAT, Owner().numeroSessao(), ativacao);
}

QByteArray SATBiblioteca::BloquearSAT() {
    const Ansi ativacao(Owner().codigoDeAtivacao());
    return chamar(fBloquearSAT, Owner().numeroSessao(), ativacao);
}

// The three texts have the same C type, so the compiler would not notice if two of them were
// swapped.
QByteArray SATBiblioteca::CancelarUltimaVenda(const QByteArray& chave, const QByteArray& dadosCancelamento) {
    const Ansi ativacao(Owner().codigoDeAtivacao()), ch(chave), dados(dadosCancelamento);
    return chamar(fCancelarUltimaVenda, Owner().numeroSessao(), ativacao, ch, dados);
}

QByteArray SATBiblioteca::ComunicarCertificadoICPBRASIL(const QByteArray& certificado) {
    const Ansi ativacao(Owner().codigoDeAtivacao()), cert(certificado);
    return chamar(fComunicarCertificadoICPBRASIL, Owner().numeroSessao(), ativacao, cert);
}

QByteArray SATBiblioteca::ConfigurarInterfaceDeRede(const QByteArray& dadosConfiguracao) {
    const Ansi ativacao(Owner().codigoDeAtivacao()), dados(dadosConfiguracao);
    return chamar(fConfigurarInterfaceDeRede, Owner().numeroSessao(), ativacao, dados);
}

// Two session numbers travel: this call's own comes first, the one being asked about comes last.
QByteArray SATBiblioteca::ConsultarNumeroSessao(int cNumeroDeSessao) {
    const Ansi ativacao(Owner().codigoDeAtivacao());
    return chamar(fConsultarNumeroSessao, Owner().numeroSessao(), ativacao, cNumeroDeSessao);
}

// Needs the session only, so the owner is not asked for the activation code.
QByteArray SATBiblioteca::ConsultarSAT() {
    return chamar(fConsultarSAT, Owner().numeroSessao());
}

QByteArray SATBiblioteca::ConsultarStatusOperacional() {
    const Ansi ativacao(Owner().codigoDeAtivacao());
    return chamar(fConsultarStatusOperacional, Owner().numeroSessao(), ativacao);
}

QByteArray SATBiblioteca::DesbloquearSAT() {
    const Ansi ativacao(Owner().codigoDeAtivacao());
    return chamar(fDesbloquearSAT, Owner().numeroSessao(), ativacao);
}

QByteArray SATBiblioteca::EnviarDadosVenda(const QByteArray& dadosVenda) {
    const Ansi ativacao(Owner().codigoDeAtivacao()), dados(dadosVenda);
    return chamar(fEnviarDadosVenda, Owner().numeroSessao(), ativacao, dados);
}

QByteArray SATBiblioteca::ExtrairLogs() {
    const Ansi ativacao(Owner().codigoDeAtivacao());
    return chamar(fExtrairLogs, Owner().numeroSessao(), ativacao);
}

// Takes the same arguments as EnviarDadosVenda; only the function index tells the two calls apart.
QByteArray SATBiblioteca::TesteFimAFim(const QByteArray& dadosVenda) {
    const Ansi ativacao(Owner().codigoDeAtivacao()), dados(dadosVenda);
    return chamar(fTesteFimAFim, Owner().numeroSessao(), ativacao, dados);
}

QByteArray SATBiblioteca::TrocarCodigoDeAtivacao(const QByteArray& codigoDeAtivacaoOuEmergencia, int opcao,
                                                 const QByteArray& novoCodigo) {
    // An empty code stands for the current activation code, encoded here; a given one passes on
    // byte for byte.
    const Ansi codigo(codigoDeAtivacaoOuEmergencia.isEmpty() ? EncodeWin1252(Owner().codigoDeAtivacao())
                                                             : codigoDeAtivacaoOuEmergencia);
    const Ansi novo(novoCodigo);
    // The new code goes twice: as the code and as its confirmation.
    return chamar(fTrocarCodigoDeAtivacao, Owner().numeroSessao(), codigo, opcao, novo, novo);
}

// The one command whose function may be missing after a successful load; chamar then reports it by
// name.
QByteArray SATBiblioteca::ConsultarUltimaSessaoFiscal() {
    const Ansi ativacao(Owner().codigoDeAtivacao());
    return chamar(fConsultarUltimaSessaoFiscal, Owner().numeroSessao(), ativacao);
}

} // namespace talvex::sat
