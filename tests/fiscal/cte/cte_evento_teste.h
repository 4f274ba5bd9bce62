/*
 * Each builder takes an event request owned by the caller, has novo() append one event with the
 * common header, and fills the fields of its type in detEvento. escrever() turns the filled
 * request into XML, assinar() signs that text and valida() checks a text against a schema, so a
 * test goes through them in that order. The last two work on files with fixed names in a temporary
 * folder of the caller and run their programs through executar(), where an empty string means
 * success. Dates, keys and protocols are constants, so the output can be compared with stored
 * files.
 */
#pragma once

// Event requests of the golden files in golden/eventos, built in code: one per type the program sends, on a
// CT-e of the issuer of the CT-e suites. Values are valid for the published schemas; the signing and the
// schema checks go through xmlsec1 and xmllint.

#include "cte_xml_teste.h"
#include "fiscal/cte/evento_cte.h"
#include "fiscal/cte/ret_evento_cte.h"
#include "fiscal/dfe/dfe_utils_doc.h"

namespace cte_evento {

using namespace RUVeEventoCTe;
using E = TRUVeTipoEvento;

// Only the number varies: equal numbers give equal keys, and novo() takes the default 123.
inline QString chave(int numero = 123) {
    return RUVeDFeUtil::GerarChaveAcesso(35, QDate(2026, 4, 10), QStringLiteral("11222333000181"), 1, numero,
                                         1, 12345678, 57);
}

inline const QString ChaveNFe = QStringLiteral("35260411444777000161550010000012341000012347");

// The request as the event sending writes it: the state's legal offset.
inline QString escrever(TEventoCTe& e, const QString& versao = QStringLiteral("4.00")) {
    // Version and time zone are set before GerarXml, since XmlEnvio is read straight after it.
    e.Versao = versao;
    e.TimeZoneConf.ModoDeteccao = TTimeZoneModoDeteccao::tzPCN;
    e.GerarXml();
    return e.XmlEnvio;
}

// Appends, so two builders run on one request give it two events. The reference points into the
// collection of e and must not outlive it.
inline TInfEvento& novo(TEventoCTe& e, E tipo) {
    TInfEvento& i = e.Evento.New()->InfEvento;
    i.tpAmb = TRUVeTipoAmbiente::taHomologacao;
    i.chCTe = chave();
    i.dhEvento = QDateTime(QDate(2026, 4, 12), QTime(9, 30, 15));
    i.tpEvento = tipo;
    i.nSeqEvento = 1;
    // A default for every type; cancelamentoDesacordo() overwrites it.
    i.detEvento.nProt = QStringLiteral("135260000012345");
    return i;
}

inline void cancelamento(TEventoCTe& e) {
    novo(e, E::teCancelamento).detEvento.xJust = QStringLiteral("Conhecimento emitido com o valor errado");
}

inline void cartaCorrecao(TEventoCTe& e) {
    TDetEvento& d = novo(e, E::teCCe).detEvento;
    d.SetxCondUso(QString());
    TInfCorrecaoCollectionItem* c = d.infCorrecao.New();
    c->grupoAlterado = QStringLiteral("compl");
    c->campoAlterado = QStringLiteral("xObs");
    c->valorAlterado = QStringLiteral("Entrega no galpão dos fundos");
    TInfCorrecaoCollectionItem* n = d.infCorrecao.New();
    n->grupoAlterado = QStringLiteral("infQ");
    n->campoAlterado = QStringLiteral("qCarga");
    n->valorAlterado = QStringLiteral("1300.0000");
    // Only this correction names an item. The layout writes it with two digits, 2 as 02.
    n->nroItemAlterado = 2;
}

inline void epec(TEventoCTe& e) {
    TInfEvento& i = novo(e, E::teEPEC);
    TDetEvento& d = i.detEvento;
    d.xJust = QStringLiteral("Sistema da SEFAZ fora do ar");
    d.vICMS = Currency(18);
    // Zero on purpose: the layout writes this value even when there is no substitution, as 0.00.
    d.vICMSST = Currency(0);
    d.vTPrest = Currency(150);
    d.vCarga = Currency(25000);
    d.toma = TCTeTomador::tmDestinatario;
    d.UF = QStringLiteral("SP");
    // Typed with punctuation, 18 characters where the schema takes 14 at most, so the request is
    // valid only once reduced to 60701190000104.
    d.CNPJCPF = QStringLiteral("60.701.190/0001-04");
    d.IE = QStringLiteral("ISENTO");
    d.modal = TModal::mdRodoviario;
    d.UFIni = QStringLiteral("SP");
    d.UFFim = QStringLiteral("RJ");
    d.dhEmi = QDateTime(QDate(2026, 4, 10), QTime(10, 15, 0));
}

inline void multimodal(TEventoCTe& e) {
    TDetEvento& d = novo(e, E::teMultiModal).detEvento;
    d.xRegistro = QStringLiteral("Registro da operacao multimodal 2026/001");
    d.nDoc = QStringLiteral("20260001");
}

inline void desacordo(TEventoCTe& e) {
    TInfEvento& i = novo(e, E::tePrestDesacordo);
    // novo() leaves CNPJ unset; the two disagreement events give one that differs from the
    // issuer's in chave().
    i.CNPJ = QStringLiteral("60701190000104");
    i.detEvento.xOBS = QStringLiteral("Servico prestado fora do prazo combinado");
}

inline void cancelamentoDesacordo(TEventoCTe& e) {
    TInfEvento& i = novo(e, E::teCancPrestDesacordo);
    i.CNPJ = QStringLiteral("60701190000104");
    // Replaces the protocol from novo(), so a mix-up of the two numbers shows in the XML.
    i.detEvento.nProt = QStringLiteral("135260000054321");
}

inline void gtv(TEventoCTe& e) {
    TDetEvento& d = novo(e, E::teGTV).detEvento;
    for (int n = 1; n <= 2; ++n) {
        TInfGTVCollectionItem* g = d.infGTV.New();
        // The field table wants exactly 20 characters here and in id, so n has to stay a single
        // digit.
        g->nDoc = QStringLiteral("0000000000000000000%1").arg(n);
        g->id = QStringLiteral("GTV00000000000000%1").arg(n, 3, 10, QLatin1Char('0'));
        g->serie = QStringLiteral("001");
        g->dEmi = QDateTime(QDate(2026, 4, 11), QTime(0, 0));
        g->nDV = n;
        g->qCarga = Currency(12.5);
        TInfEspecieCollectionItem* esp = g->infEspecie.New();
        // Guide 1 carries cash of 5000 and guide 2 cheques of 10000, so both kinds are written.
        esp->tpEspecie = n == 1 ? TEspecie::teNumerario : TEspecie::teCheque;
        esp->vEspecie = Currency(5000 * n);
        g->rem.CNPJCPF = QStringLiteral("11444777000161");
        g->rem.IE = QStringLiteral("ISENTO");
        g->rem.UF = QStringLiteral("SP");
        g->rem.xNome = QStringLiteral("BANCO REMETENTE SA");
        // A CPF of 11 digits against the sender's CNPJ of 14 covers both document tags.
        g->dest.CNPJCPF = QStringLiteral("52998224725");
        g->dest.UF = QStringLiteral("RJ");
        g->dest.xNome = QStringLiteral("DESTINATARIO DA SILVA");
        g->placa = QStringLiteral("ABC1D23");
        g->UF = QStringLiteral("SP");
        g->RNTRC = QStringLiteral("12345678");
    }
}

inline void comprovante(TEventoCTe& e) {
    TDetEvento& d = novo(e, E::teComprEntrega).detEvento;
    d.UF = QStringLiteral("RJ");
    d.dhEntrega = QDateTime(QDate(2026, 4, 12), QTime(8, 0, 0));
    d.nDoc = QStringLiteral("52998224725");
    d.xNome = QStringLiteral("RECEBEDOR DA SILVA");
    // Fills the table's length of 10: sign, two digits, point and six decimals.
    d.latitude = -22.906847;
    d.longitude = -43.172897;
    // 28 Base64 characters, which stand for 20 bytes, the size of a SHA-1 digest.
    d.hashEntrega = QStringLiteral("aGFzaGRvY29tcHJvdmFudGUxMjM=");
    d.dhHashEntrega = QDateTime(QDate(2026, 4, 12), QTime(8, 1, 0));
    d.infEntrega.New()->chNFe = ChaveNFe;
}

inline void cancelamentoComprovante(TEventoCTe& e) {
    // Two protocols travel here: nProt from novo() and nProtCE of the event being cancelled.
    novo(e, E::teCancComprEntrega).detEvento.nProtCE = QStringLiteral("135260000099999");
}

inline void insucesso(TEventoCTe& e) {
    TDetEvento& d = novo(e, E::teInsucessoEntregaCTe).detEvento;
    d.UF = QStringLiteral("RJ");
    d.dhTentativaEntrega = QDateTime(QDate(2026, 4, 12), QTime(14, 0, 0));
    d.nTentativa = 2;
    d.tpMotivo = TtpMotivo::tmOutro;
    // The text for the reason "other" needs 25 to 250 characters; this one has 37.
    d.xJustMotivo = QStringLiteral("Portaria fechada no horario combinado");
    d.hashTentativaEntrega = QStringLiteral("aGFzaGRhdGVudGF0aXZhMTIzNDU=");
    d.dhHashTentativaEntrega = QDateTime(QDate(2026, 4, 12), QTime(14, 1, 0));
    d.infEntrega.New()->chNFe = ChaveNFe;
}

inline void cancelamentoInsucesso(TEventoCTe& e) {
    novo(e, E::teCancInsucessoEntregaCTe).detEvento.nProtIE = QStringLiteral("135260000088888");
}

// Runs a program on a text file; empty when it accepts.
inline QString executar(const QString& programa, const QStringList& args) {
    QString saida;
    // Output of a successful run is dropped, so a program that also reports success still gives an
    // empty string.
    return cte_teste::executarPrograma(programa, args, &saida) ? QString() : saida;
}

// The request with a signature template, signed over the element named by xmlsec1 with the test
// certificate; empty when signing failed (the reason in erro).
inline QByteArray assinar(const QString& xml, const char* elemento, const QTemporaryDir& dir, QString& erro) {
    const QString entrada = dir.filePath(QStringLiteral("modelo.xml"));
    const QString saida = dir.filePath(QStringLiteral("assinado.xml"));
    cte_teste::gravarTexto(entrada, xml);
    // The Id attribute is declared for the element by name, because without a DTD xmlsec1 can't
    // resolve the signature's reference to it.
    erro = executar(QStringLiteral("xmlsec1"),
                    {QStringLiteral("--sign"), QStringLiteral("--pkcs12"),
                     talvex::test::fixturePath(QStringLiteral("certs/novo_test_certificate.pfx")),
                     QStringLiteral("--pwd"), QStringLiteral("nfephp"), QStringLiteral("--id-attr:Id"),
                     QString::fromLatin1(elemento), QStringLiteral("--output"), saida, entrada});
    return erro.isEmpty() ? cte_teste::lerArquivo(saida) : QByteArray();
}

// xmllint of a text against a shipped schema (its path under the schema folder); empty when valid.
inline QString valida(const QByteArray& xml, const QString& esquema, const QTemporaryDir& dir) {
    const QString arquivo = dir.filePath(QStringLiteral("validar.xml"));
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return QStringLiteral("arquivo temporário");
    f.write(xml);
    // Closed before xmllint starts, so that buffered bytes are on disk.
    f.close();
    return executar(QStringLiteral("xmllint"),
                    {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--schema"),
                     talvex::test::schemaPath(esquema), arquivo});
}

} // namespace cte_evento
