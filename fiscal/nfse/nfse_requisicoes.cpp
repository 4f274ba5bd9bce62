/*
 * Fills the four parameter records of the NFS-e operations from INI text, one section each. Each
 * LerFromIni holds a static table of keys, default texts and field accessors and hands it to
 * lerRegistro, which checks that the input is INI text, reads into a copy and assigns it back only
 * when nothing failed. Integers and codes go through the converters defined here, while texts,
 * dates and decimals use the shared ini fields. The LerFromArquivoIni calls load the file through
 * doArquivo and continue in LerFromIni, so both ways meet the same checks.
 */
#include "fiscal/nfse/nfse_requisicoes.h"

#include "fiscal/dfe/entrada_texto.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_ini_campos.h"

namespace talvex::nfse {

using namespace RUVeNFSeXConversao;

namespace nfse_requisicoes_cpp {

using ini::CampoIni;
using ini::Campos;
using ini::Forma;

#define M TALVEX_NFSE_M

// Decimal, or hexadecimal after "0x"; the empty text is 0.
bool lerInteiroOuHexa(const QString& s, int& v) {
    // Trimming comes first, so a text of blanks counts as empty and " 0x1F " gives 31. Without the
    // prefix the base is 10: "010" is 10, not octal 8.
    const QString t = s.trimmed();
    if (t.isEmpty()) {
        v = 0;
        return true;
    }
    bool ok = false;
    // A bare "0x" has no digits left after mid(2) and fails, as does a number beyond int such as
    // "3000000000".
    const int r =
        t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? t.mid(2).toInt(&ok, 16) : t.toInt(&ok);
    // v is written only on success, so after a refusal the caller still has its former value.
    if (ok)
        v = r;
    return ok;
}

// The text passes through lerInteiroOuHexa, so a key such as cMotivo takes "10" and "0x0A" alike.
// The default is "0" unless a table gives another, as the query does for Pagina.
template <class T, class A> CampoIni<T> inteiroHexa(const char* chave, A m, const char* padrao = "0") {
    return ini::valor<T, int>(chave, Forma::Inteiro, padrao, m, &ini::inteiroParaTextoInt, &lerInteiroOuHexa);
}

// A code of the record's table (letter case ignored; what a text that is no code gives is the converter's).
template <class T, class A, class E>
CampoIni<T> codigoLido(const char* chave, A m, E (*de)(bool&, const QString&), const char* padrao) {
    return {chave,
            Forma::Codigo,
            padrao,
            nullptr,
            ini::Uso::Lido,
            [](const T&, ini::Contexto&) { return QString(); },
            [m, de](T& o, const QString& s, ini::Contexto&) {
                // The result is true whatever ok holds, so refusing a code is up to the converter;
                // eventoOuRecusa does it by throwing.
                bool ok = false;
                m(o) = de(ok, s);
                return true;
            }};
}

template <class T>
void lerRegistro(const QString& AIniStr, const char* secao, T& registro, const Campos<T>& campos) {
    // Text only: a file is read by the call that names one.
    if (!dfe::pareceIni(AIniStr))
        throw ERUVeNFSeException(dfe::kIniInvalida);
    ini::IniLido arquivo(AIniStr);
    ini::Contexto ctx{nullptr, QString()};
    QStringList erros;
    // Reading goes into a copy so that a failure at the last key cannot leave the record half
    // filled.
    T copia = registro;
    ini::lerCampos(arquivo, QString::fromLatin1(secao), copia, campos, ctx, erros);
    // Failures noted along the way are raised together, one per line. A converter that throws by
    // itself also leaves before the assignment below.
    if (!erros.isEmpty())
        throw ERUVeNFSeException(erros.join(QLatin1Char('\n')));
    // The copy began as the record, so a field without a key in the table, such as the ID of
    // TpedRegEvento, keeps its value.
    registro = copia;
}

// A text that does not look like a file name is refused with the same message lerRegistro gives
// for a text that is not INI.
QString doArquivo(const QString& ACaminho) {
    if (!dfe::pareceNomeArquivo(ACaminho))
        throw ERUVeNFSeException(dfe::kIniInvalida);
    return dfe::carregarTextoIni(ACaminho);
}

// The event types by their codes; a code that is none is refused (a typo must not send a cancellation).
TtpEvento eventoOuRecusa(bool& ok, const QString& s) {
    // Blanks around the code are dropped for the lookup only; the message quotes the text as it
    // came. It also names section and key literally, so this converter fits no table but that of
    // [Evento].
    const TtpEvento e = StrTotpEvento(ok, s.trimmed());
    if (!ok || e == TtpEvento::teNenhum)
        throw ERUVeNFSeException(
            QStringLiteral(
                "Seção [Evento], chave tpEvento: o código \"%1\" não é um tipo de evento da NFS-e.")
                .arg(s));
    return e;
}

} // namespace nfse_requisicoes_cpp

using namespace nfse_requisicoes_cpp;

bool TInfConsultaNFSe::LerFromIni(const QString& AIniStr) {
    using T = TInfConsultaNFSe;
    // Built once, on the first call, and shared by later ones. The entries hold accessors that
    // receive the record, not addresses inside one object, so each call can fill a different
    // record.
    static const Campos<T> c = [] {
        Campos<T> r = {
            codigoLido<T>("tpConsulta", M(tpConsulta), &StrTotpConsulta, "1"),
            codigoLido<T>("tpPeriodo", M(tpPeriodo), &StrTotpPeriodo, "1"),
            codigoLido<T>("tpRetorno", M(tpRetorno), &StrTotpRetorno, "XML"),
            ini::texto<T>("NumeroIniNFSe", M(NumeroIniNFSe)),
            ini::texto<T>("NumeroFinNFSe", M(NumeroFinNFSe)),
            ini::texto<T>("SerieNFSe", M(SerieNFSe)),
            ini::texto<T>("NumeroLote", M(NumeroLote)),
            ini::data<T>("DataInicial", M(DataInicial), nullptr, "0"),
            ini::data<T>("DataFinal", M(DataFinal), nullptr, "0"),
            ini::texto<T>("CNPJPrestador", M(CNPJPrestador)),
            ini::texto<T>("IMPrestador", M(IMPrestador)),
            ini::texto<T>("CNPJTomador", M(CNPJTomador)),
            ini::texto<T>("IMTomador", M(IMTomador)),
            ini::texto<T>("CNPJInter", M(CNPJInter)),
            ini::texto<T>("IMInter", M(IMInter)),
            ini::texto<T>("RazaoInter", M(RazaoInter)),
            ini::texto<T>("CadEconomico", M(CadEconomico)),
            ini::texto<T>("CodServ", M(CodServ)),
            ini::texto<T>("CodVerificacao", M(CodVerificacao)),
            ini::texto<T>("ChaveNFSe", M(ChaveNFSe)),
            inteiroHexa<T>("Pagina", M(Pagina), "1"),
            ini::texto<T>("NumeroRps", M(NumeroRps)),
            ini::data<T>("DataRecibo", M(DataRecibo), nullptr, "0"),
        };
        return r;
    }();
    lerRegistro(AIniStr, "ConsultarNFSe", *this, c);
    return true;
}

bool TInfCancelamento::LerFromIni(const QString& AIniStr) {
    using T = TInfCancelamento;
    // NumeroRps is an integer here but a text in the query: "0012" becomes 12 and "12A" is
    // refused.
    static const Campos<T> c = {
        ini::texto<T>("NumeroNFSe", M(NumeroNFSe)),
        ini::texto<T>("SerieNFSe", M(SerieNFSe)),
        ini::texto<T>("ChaveNFSe", M(ChaveNFSe)),
        ini::dataHora<T>("DataEmissaoNFSe", M(DataEmissaoNFSe), nullptr, "0"),
        ini::texto<T>("CodCancelamento", M(CodCancelamento)),
        ini::texto<T>("MotCancelamento", M(MotCancelamento)),
        ini::texto<T>("NumeroLote", M(NumeroLote)),
        inteiroHexa<T>("NumeroRps", M(NumeroRps)),
        ini::texto<T>("SerieRps", M(SerieRps)),
        ini::decimal<T>("ValorNFSe", M(ValorNFSe)),
        ini::texto<T>("CodVerificacao", M(CodVerificacao)),
        ini::texto<T>("email", M(email)),
        ini::texto<T>("NumeroNFSeSubst", M(NumeroNFSeSubst)),
        ini::texto<T>("SerieNFSeSubst", M(SerieNFSeSubst)),
        ini::texto<T>("CodServ", M(CodServ)),
        inteiroHexa<T>("CodMunicipio", M(CodMunicipio)),
        ini::texto<T>("CNPJCPFTomador", M(CNPJCPFTomador)),
    };
    lerRegistro(AIniStr, "CancelarNFSe", *this, c);
    return true;
}

bool TInfEvento::LerFromIni(const QString& AIniStr) {
    using T = TpedRegEvento;
    // The accessors take a TpedRegEvento, which is why pedRegEvento, not *this, is handed to
    // lerRegistro below.
    static const Campos<T> c = {
        inteiroHexa<T>("tpAmb", M(tpAmb)),
        ini::texto<T>("verAplic", M(verAplic)),
        ini::dataHora<T>("dhEvento", M(dhEvento), nullptr, "0"),
        ini::texto<T>("chNFSe", M(chNFSe)),
        inteiroHexa<T>("nPedRegEvento", M(nPedRegEvento)),
        codigoLido<T>("tpEvento", M(tpEvento), &eventoOuRecusa, "e101101"),
        inteiroHexa<T>("cMotivo", M(cMotivo)),
        ini::texto<T>("xMotivo", M(xMotivo)),
        ini::texto<T>("chSubstituta", M(chSubstituta)),
    };
    lerRegistro(AIniStr, "Evento", pedRegEvento, c);
    return true;
}

bool TInfConsultaLinkNFSe::LerFromIni(const QString& AIniStr) {
    using T = TInfConsultaLinkNFSe;
    // Pagina has the default text "0" here and "1" in the query, matching the initial values of
    // the two classes; change both places together.
    static const Campos<T> c = {
        ini::dataHora<T>("Competencia", M(Competencia), nullptr, "0"),
        ini::dataHora<T>("DtEmissao", M(DtEmissao), nullptr, "0"),
        inteiroHexa<T>("NumeroRps", M(NumeroRps)),
        ini::texto<T>("NumeroNFSe", M(NumeroNFSe)),
        ini::texto<T>("SerieNFSe", M(SerieNFSe)),
        ini::texto<T>("SerieRps", M(SerieRps)),
        ini::texto<T>("TipoRps", M(TipoRps)),
        inteiroHexa<T>("Pagina", M(Pagina)),
        ini::texto<T>("CnpjCpfToma", M(CnpjCpfToma)),
    };
    lerRegistro(AIniStr, "ConsultarLinkNFSe", *this, c);
    return true;
}

bool TInfConsultaNFSe::LerFromArquivoIni(const QString& ACaminho) {
    return LerFromIni(doArquivo(ACaminho));
}
bool TInfCancelamento::LerFromArquivoIni(const QString& ACaminho) {
    return LerFromIni(doArquivo(ACaminho));
}
bool TInfEvento::LerFromArquivoIni(const QString& ACaminho) {
    return LerFromIni(doArquivo(ACaminho));
}
bool TInfConsultaLinkNFSe::LerFromArquivoIni(const QString& ACaminho) {
    return LerFromIni(doArquivo(ACaminho));
}

#undef M

} // namespace talvex::nfse
