/*
 * Reads a national DPS or an issued NFS-e from XML into the note held by NFSe. LerXml runs
 * lerDocumento, which tells the kind by the root element and hands the tree to one reader per
 * group. For an NFS-e the issuer and the note's own values come first, then the DPS nested inside
 * it, and last the amounts derived from both, so the order of these calls decides which source
 * wins. A malformed value does not stop the read: it is noted through anotar, and VerificarErros
 * is called once at the end. Free texts from several groups gather in FOutras and are joined into
 * OutrasInformacoes.
 */
#include "fiscal/nfse/nfse_r_nacional.h"

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/campos_nacional.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos_nacional.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_paises.h"
#include "fiscal/nfse/nfse_provider.h"
#include "fiscal/nfse/nfse_provider_config.h"
#include "platform/base/convert_error.h"
#include "platform/base/eruve_exception.h"
#include "platform/xml/xml_document.h"

#include <QRegularExpression>

using namespace RUVeNFSeXConversao;
namespace x = talvex::dfe;

namespace talvex::nfse {

namespace nac = campos::nacional;
namespace ib = campos;

namespace nfse_r_nacional_cpp {

// The namespace of the national DPS and NFS-e.
const QString& namespaceNacional() {
    static const QString ns = QStringLiteral(TALVEX_XMLNS_NACIONAL);
    return ns;
}

// Text and comment children do not count, so a group holding just whitespace is still seen as
// having no content. The node must not be null.
bool temElementos(const TRUVeXmlNode* n) {
    for (const auto& c : n->Childrens())
        if (c->NodeType() == TRUVeXmlNodeType::ntElement)
            return true;
    return false;
}

// Gives 0 for an empty text, for letters and for a number too large for an int, so the city lookup
// can be called without a check: " 3550308 " gives 3550308 and "35A" gives 0.
int codigoCidade(const QString& t) {
    bool ok = false;
    const int n = t.trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace nfse_r_nacional_cpp

using namespace nfse_r_nacional_cpp;

// An absent element gives 0 without a note, since optional amounts are often left out. One that is
// there but empty or malformed is noted and gives a default DecimalExato, so the read goes on to
// find further problems.
DecimalExato TNFSeR_PadraoNacional::decimal(No ANode, const x::Campo& c) {
    const No n = x::filho(ANode, c.tag);
    if (!n)
        return 0;
    const QString t = x::textoDe(n);
    // Takes an optional minus, digits and a point with digits after it: "1234.50" passes, while
    // "1.234,50", "+5" and ".5" are noted. It is static so that the pattern is built once and not
    // for each amount.
    static const QRegularExpression numero(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    if (!numero.match(t).hasMatch()) {
        anotar(c.tagTexto(),
               t.isEmpty() ? QStringLiteral("'' vazio, sem valor")
                           : QStringLiteral("'%1' não é um número (o separador decimal é o ponto)").arg(t));
        return DecimalExato();
    }
    // Every digit as written: the schema's amounts have more than a double holds.
    if (const std::optional<DecimalExato> d = DecimalExato::deTexto(t))
        return *d;
    anotar(c.tagTexto(), QStringLiteral("'%1' tem mais dígitos do que o leiaute permite").arg(t));
    return DecimalExato();
}

// The result is an invalid QDateTime when the element is absent, empty, unreadable or without a
// time zone; the last two are noted as well.
QDateTime TNFSeR_PadraoNacional::instanteLido(No ANode, const x::Campo& c) {
    const No n = x::filho(ANode, c.tag);
    const QString t = n ? x::textoDe(n) : QString();
    // An element there with no text is noted with its group (semVazios).
    if (t.isEmpty())
        return QDateTime();
    QDateTime d;
    // A conversion failure is caught here so that one bad date becomes a note and does not end the
    // whole read.
    try {
        d = x::instanteDe(t, c.tagTexto());
    } catch (const EConvertError&) {
        anotar(c.tagTexto(), QStringLiteral("'%1' não é uma data e hora").arg(t));
        return QDateTime();
    }
    // A text with no offset comes out as local time, so the same document would mean another
    // instant on a machine in another zone. "2024-01-10T08:00:00" is refused for that reason,
    // while "2024-01-10T08:00:00-03:00" is kept.
    if (d.isValid() && d.timeSpec() == Qt::LocalTime) {
        anotar(c.tagTexto(), QStringLiteral("'%1' não traz o fuso horário (como -03:00)").arg(t));
        return QDateTime();
    }
    return d;
}

// Notes the described elements that are present but hold neither text nor child elements. Absent
// ones pass; exigir is the check that covers those.
void TNFSeR_PadraoNacional::semVazios(No ANode, const x::GrupoDescrito& g) {
    if (!ANode)
        return;
    // The count is taken on trust from the descriptor, so quantidade must match the length of the
    // campos array.
    for (int k = 0; k < g.quantidade; ++k) {
        const x::Campo& c = *g.campos[k];
        const No n = x::filho(ANode, c.tag);
        if (n && x::textoDe(n).isEmpty() && !temElementos(n))
            anotar(QString::fromUtf8(g.nome) + QLatin1Char('/') + c.tagTexto(), QStringLiteral("'' vazio"));
    }
}

// Stricter than semVazios, because an absent element is noted too. A null parent returns at once:
// when the group itself is missing, its required elements are not reported.
void TNFSeR_PadraoNacional::exigir(No ANode, const char* grupo, const char* nome) {
    if (!ANode)
        return;
    const No n = x::filho(ANode, nome);
    const QString onde = QString::fromUtf8(grupo) + QLatin1Char('/') + QString::fromUtf8(nome);
    if (!n) {
        anotar(onde, QStringLiteral("ausente; o elemento é obrigatório"));
        return;
    }
    // Child elements are tested first, because a group such as prest has content without having
    // text of its own.
    if (!temElementos(n) && x::textoDe(n).isEmpty())
        anotar(onde, QStringLiteral("'' vazio; o elemento é obrigatório"));
}

// Turns the configured line-break mark into CR LF.
QString TNFSeR_PadraoNacional::comQuebras(const QString& texto) const {
    // Without this guard an empty mark would match between all characters, and QString::replace
    // would put a line break at each of those places.
    if (FpQuebradeLinha.isEmpty())
        return texto;
    QString r = texto;
    return r.replace(FpQuebradeLinha, QStringLiteral("\r\n"));
}

// Returns true or throws; there is no false result. The whole of lerDocumento runs inside
// LerEmRascunho, and both handlers below only see to it that the exception leaving here carries a
// text.
bool TNFSeR_PadraoNacional::LerXml() {
    // A refusal always says what to mend: one that comes without a text (from below the reader) is named as
    // the document's.
    const QString semTexto = QStringLiteral("O documento nacional não pôde ser lido: %1");
    try {
        LerEmRascunho([this] { lerDocumento(); });
    } catch (const ERUVeException& e) {
        // The bare throw keeps the type and message of the exception. Only one with a blank
        // message is replaced by the general text.
        if (!e.Message().trimmed().isEmpty())
            throw;
        throw ERUVeNFSeException(semTexto.arg(QStringLiteral("a leitura parou sem dizer em que elemento.")));
    } catch (const std::exception& e) {
        const QString motivo = QString::fromUtf8(e.what()).trimmed();
        throw ERUVeNFSeException(semTexto.arg(
            motivo.isEmpty() ? QStringLiteral("a leitura parou sem dizer em que elemento.") : motivo));
    }
    return true;
}

void TNFSeR_PadraoNacional::conferirNamespace(No ANode) {
    // Another family's document that happens to use the same element names is no national one; an answer
    // that carries the note without namespaces is read.
    const QString ns = x::namespaceDe(ANode);
    // An empty namespace passes. Any other than the national one is refused before a field of the
    // note is filled.
    if (!ns.isEmpty() && ns != namespaceNacional()) {
        // The name is copied out first because the node must not be used once the document has
        // been cleared.
        const QString elemento = ANode->LocalName();
        Document().Clear();
        throw ERUVeNFSeException(
            QStringLiteral("%1: o namespace '%2' não é o da NFS-e nacional (%3); o documento não foi lido.")
                .arg(elemento, ns, namespaceNacional()));
    }
}

// The accepted roots are NFSe, Nfse with infNFSe directly inside, an element wrapping either of
// them, and DPS. Anything else is refused. Each refusal clears the document before it throws, so
// no half-used tree stays loaded in the reader.
void TNFSeR_PadraoNacional::lerDocumento() {
    const No raiz = IniciarLeitura();
    // The list belongs to the reader, so a second read with the same object would otherwise repeat
    // the texts of the first.
    FOutras.clear();
    const QString nome = raiz->LocalName();
    // The NFS-e itself (also under the "Nfse" name of the municipal answers that carry it), or an answer's
    // element that wraps one.
    No nfse = nome == QLatin1String("NFSe") || (nome == QLatin1String("Nfse") && x::filho(raiz, "infNFSe"))
                  ? raiz
                  : nullptr;
    // Reached with no note found yet, for example when the root is an answer's wrapper, or an Nfse
    // that holds an NFSe instead of infNFSe. A DPS root is left out of the search and goes to its
    // own branch.
    if (!nfse && nome != QLatin1String("DPS")) {
        nfse = x::filho(raiz, "Nfse");
        if (!nfse)
            nfse = x::filho(raiz, "NFSe");
    }
    if (nfse) {
        // Some answers nest one Nfse inside another. This steps down one level, so that
        // Nfse/Nfse/infNFSe is found as well.
        if (const No interno = x::filho(nfse, "Nfse"))
            nfse = interno;
        conferirNamespace(nfse);
        const No inf = x::filho(nfse, "infNFSe");
        if (!inf) {
            Document().Clear();
            throw ERUVeNFSeException(QStringLiteral("NFS-e sem o grupo infNFSe."));
        }
        // The kind is set on both the reader and the note before any group is read.
        NFSe->tpXML = tpXML = TtpXML::txmlNFSe;
        LerInfNFSe(inf);
        LerCampoLink();
    } else if (nome == QLatin1String("DPS")) {
        conferirNamespace(raiz);
        NFSe->tpXML = tpXML = TtpXML::txmlRPS;
        LerInfDPS(x::filho(raiz, "infDPS"));
        // Written again, the DPS comes back as it was read.
        NFSe->dpsLido = Arquivo;
        // Set when the DPS is the root. A DPS nested in an NFS-e goes straight to LerInfDPS, and
        // this branch is not run for it.
        NFSe->dpsDeFora = true;
    } else {
        Document().Clear();
        throw ERUVeNFSeException(
            QStringLiteral("O documento não é uma DPS nem uma NFS-e nacional (elemento raiz %1).").arg(nome));
    }
    // Joined after all the groups have run, since the values group, infNFSe and subst can each add
    // a line, in that order.
    NFSe->OutrasInformacoes = FOutras.join(QStringLiteral("\r\n"));
    Document().Clear();
    // Comes last, when the notes of all the groups have been gathered and the tree is already
    // released.
    VerificarErros();
}

// ---- the NFS-e

void TNFSeR_PadraoNacional::LerInfNFSe(No ANode) {
    namespace f = nac::infNFSe;
    TNFSe& n = *NFSe;
    TinfNFSe& i = n.infNFSe;
    // The Id attribute carries letters before its digits, and only the digits are kept. The same
    // text later serves as verification code and access key.
    i.ID = SomenteDigitos(x::atributo(ANode, "Id"));
    // The numbers and codes of the note; its place names are texts the national system fills.
    static constexpr const x::Campo* numeros[] = {&f::nNFSe, &f::cLocIncid, &f::cStat, &f::dhProc, &f::nDFSe};
    semVazios(ANode, x::GrupoDescrito{"infNFSe", numeros, 5});
    i.xLocEmi = x::texto(ANode, f::xLocEmi);
    i.xLocPrestacao = x::texto(ANode, f::xLocPrestacao);
    i.nNFSe = x::texto(ANode, f::nNFSe);
    i.cLocIncid = inteiroLido(ANode, f::cLocIncid.comTipo(TRUVeTipoCampo::tcInt, 7), 0);
    i.xLocIncid = x::texto(ANode, f::xLocIncid);
    i.xTribNac = x::texto(ANode, f::xTribNac);
    i.xTribMun = x::texto(ANode, f::xTribMun);
    i.xNBS = x::texto(ANode, f::xNBS);
    i.verAplic = x::texto(ANode, f::verAplic);
    i.ambGer = codigo(ANode, f::ambGer, &StrToambGer, TambGer::agPrefeitura);
    i.tpEmis = codigo(ANode, f::tpEmis, &StrTotpEmis, TtpEmis::tePadraoNacional);
    i.procEmi = codigo(ANode, f::procEmi, &StrToprocEmi, TprocEmi::peWebService);
    i.cStat = inteiroLido(ANode, f::cStat, 0);
    i.dhProc = instanteLido(ANode, f::dhProc);
    i.nDFSe = x::texto(ANode, f::nDFSe);
    // The place of incidence and the date are copied to the general fields before the nested DPS
    // is read. LerInfDPS sets DataEmissao again from dhEmi, so the processing date stands just for
    // a note that carries no DPS.
    n.Servico.MunicipioIncidencia = i.cLocIncid;
    n.Servico.xMunicipioIncidencia = i.xLocIncid;
    n.DataEmissao = i.dhProc;

    // The issuer must be read before the DPS, because LerPrest fills only blank fields and would
    // otherwise find nothing to respect.
    LerEmit(x::filho(ANode, "emit"));
    LerValoresNFSe(x::filho(ANode, "valores"));
    // The later layout puts the free text after the values group.
    if (FOutras.isEmpty() && x::filho(ANode, f::xOutInf.tag))
        FOutras << x::texto(ANode, f::xOutInf);
    if (const No dps = x::filho(ANode, "DPS"))
        LerInfDPS(x::filho(dps, "infDPS"));

    // The number comes from the NFS-e, while the DPS number stays apart in IdentificacaoRps.
    // derivarValores follows the DPS because it needs the service amount as well as the values of
    // the note.
    n.Numero = i.nNFSe;
    n.CodigoVerificacao = i.ID;
    n.ChaveAcesso = i.ID;
    derivarValores();
    LerIBSCBSNFSe(x::filho(ANode, "IBSCBS"), i.IBSCBS);
}

// Fills infNFSe.Emit and then copies it to the provider, which is the part of the note that the
// DPS reading completes.
void TNFSeR_PadraoNacional::LerEmit(No ANode) {
    if (!ANode)
        return;
    namespace p = nac::pessoa;
    namespace en = nac::enderNac;
    TDadosPessoa& e = NFSe->infNFSe.Emit;
    e.Identificacao.CpfCnpj = x::cnpjCpf(ANode, p::CNPJ, p::CPF);
    e.Identificacao.InscricaoMunicipal = x::texto(ANode, p::IM);
    e.RazaoSocial = x::texto(ANode, p::xNome);
    e.NomeFantasia = x::texto(ANode, nac::emitente::xFant);
    if (const No end = x::filho(ANode, "enderNac")) {
        e.Endereco.Endereco = x::texto(end, en::xLgr);
        e.Endereco.Numero = x::texto(end, en::nro);
        e.Endereco.Complemento = x::texto(end, en::xCpl);
        e.Endereco.Bairro = x::texto(end, en::xBairro);
        e.Endereco.CodigoMunicipio = x::texto(end, en::cMun);
        e.Endereco.UF = x::texto(end, en::UF);
        e.Endereco.CEP = x::texto(end, en::CEP);
        QString uf;
        // The city's name is looked up by its code. The state goes to a local variable first, so
        // that a UF written in the document is kept over the one looked up.
        BuscarUFNomeMunicipio(codigoCidade(e.Endereco.CodigoMunicipio), uf, e.Endereco.xMunicipio);
        if (e.Endereco.UF.isEmpty())
            e.Endereco.UF = uf;
    }
    e.Contato.Telefone = x::texto(ANode, p::fone);
    e.Contato.Email = x::texto(ANode, p::email);

    PrestadorDoEmitente();
}

// Plain assignments, so blanks are copied too and whatever the provider held is replaced. It has
// to run before LerPrest, never after it. NIF and CAEPF are not copied and are left for the DPS to
// give.
void TNFSeR_PadraoNacional::PrestadorDoEmitente() {
    const TDadosPessoa& e = NFSe->infNFSe.Emit;
    TDadosPrestador& p = NFSe->Prestador;
    p.IdentificacaoPrestador.CpfCnpj = e.Identificacao.CpfCnpj;
    p.IdentificacaoPrestador.InscricaoMunicipal = e.Identificacao.InscricaoMunicipal;
    p.RazaoSocial = e.RazaoSocial;
    p.NomeFantasia = e.NomeFantasia;
    p.Endereco.Endereco = e.Endereco.Endereco;
    p.Endereco.Numero = e.Endereco.Numero;
    p.Endereco.Complemento = e.Endereco.Complemento;
    p.Endereco.Bairro = e.Endereco.Bairro;
    p.Endereco.UF = e.Endereco.UF;
    p.Endereco.CEP = e.Endereco.CEP;
    p.Endereco.CodigoMunicipio = e.Endereco.CodigoMunicipio;
    p.Endereco.xMunicipio = e.Endereco.xMunicipio;
    p.Contato.Telefone = e.Contato.Telefone;
    p.Contato.Email = e.Contato.Email;
}

void TNFSeR_PadraoNacional::LerValoresNFSe(No ANode) {
    if (!ANode)
        return;
    namespace f = nac::valoresNFSe;
    TValoresNfse& v = NFSe->infNFSe.valores;
    v.vCalcDR = decimal(ANode, f::vCalcDR);
    v.tpBM = x::texto(ANode, f::tpBM);
    v.vCalcBM = decimal(ANode, f::vCalcBM);
    v.BaseCalculo = decimal(ANode, f::vBC);
    v.Aliquota = decimal(ANode, f::pAliqAplic);
    v.ValorIss = decimal(ANode, f::vISSQN);
    v.vTotalRet = decimal(ANode, f::vTotalRet);
    v.ValorLiquidoNfse = decimal(ANode, f::vLiq);
    // Tested for presence so that an absent element adds no empty line to FOutras; LerInfNFSe
    // relies on an empty list to know that the text has not been found yet.
    if (x::filho(ANode, nac::infNFSe::xOutInf.tag))
        FOutras << comQuebras(x::texto(ANode, nac::infNFSe::xOutInf));

    // The note's values also become the service's values. An absent element leaves 0 here, which
    // derivarValores takes as "not informed" and computes.
    TValores& s = NFSe->Servico.Valores;
    s.BaseCalculo = v.BaseCalculo;
    s.Aliquota = v.Aliquota;
    s.ValorIss = v.ValorIss;
    s.ValorIssRetido = v.ValorIss;
    s.RetencoesFederais = v.vTotalRet;
    s.ValorLiquidoNfse = v.ValorLiquidoNfse;
}

// INSS and IR always count, while PIS, COFINS and CSLL count according to the withholding type.
// With IR 15, PIS 6.50, COFINS 30, CSLL 10 and no INSS, PIS and COFINS withheld give 51.50, PIS
// alone gives 21.50, and none of the three gives 15.
double TNFSeR_PadraoNacional::retencoesFederais(const TValores& v) {
    double parte = 0;
    switch (v.tribFed.tpRetPisCofins) {
    case TtpRetPisCofins::trpiscofinscsllNaoRetido:
        break;
    case TtpRetPisCofins::trpiscofinsRetidocsllNaoRetido:
        parte = v.ValorPis + v.ValorCofins;
        break;
    case TtpRetPisCofins::trPisRetidoCofinsCsllNaoRetido:
        parte = v.ValorPis;
        break;
    case TtpRetPisCofins::trCofinsRetidoPisCsllNaoRetido:
        parte = v.ValorCofins;
        break;
    case TtpRetPisCofins::trCofinsCsllRetidoPisNaoRetido:
        parte = v.ValorCofins + v.ValorCsll;
        break;
    case TtpRetPisCofins::trCsllRetidoPisCofinsNaoRetido:
        parte = v.ValorCsll;
        break;
    case TtpRetPisCofins::trPisCsllRetidoCofinsNaoRetido:
        parte = v.ValorPis + v.ValorCsll;
        break;
    case TtpRetPisCofins::trpiscofinscsllRetido:
    case TtpRetPisCofins::trpcRetido:
    case TtpRetPisCofins::trpcNaoRetido:
        parte = v.ValorPis + v.ValorCofins + v.ValorCsll;
        break;
    }
    return v.ValorInss + v.ValorIr + parte;
}

// Fills only the amounts that are still 0, so what the document states is kept. The order matters:
// the net uses the withheld total set just before it, and the ISS is taken out of that total at
// the very end.
void TNFSeR_PadraoNacional::derivarValores() {
    TValores& v = NFSe->Servico.Valores;
    if (v.BaseCalculo == 0)
        v.BaseCalculo = NFSe->infNFSe.valores.BaseCalculo;
    // The NFS-e's total withheld holds the ISS too; a total computed here holds only the federal part.
    const bool doTotal = v.RetencoesFederais != 0;
    // doTotal is fixed before this assignment; tested afterwards, a total computed here would look
    // like one read from the note.
    if (!doTotal)
        v.RetencoesFederais = retencoesFederais(v);
    // With services of 1000, computed federal withholdings of 60, ISS withheld of 50 and no
    // discounts, the net is 890.
    if (v.ValorLiquidoNfse == 0)
        v.ValorLiquidoNfse = v.ValorServicos - v.RetencoesFederais - v.OutrasRetencoes - v.ValorIssRetido -
                             v.DescontoIncondicionado - v.DescontoCondicionado;
    // Withholdings do not lower the total of the note, discounts do: services of 1000 with a
    // discount of 20 give 980.
    if (v.ValorTotalNotaFiscal == 0)
        v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
    // Leaves the federal part alone in the field: a stated total of 110 that includes 50 of ISS
    // becomes 60. A total computed above never held the ISS and is not touched.
    if (doTotal)
        v.RetencoesFederais -= v.ValorIssRetido;
}

// ---- the DPS

void TNFSeR_PadraoNacional::LerInfDPS(No ANode) {
    namespace d = nac::infDPS;
    // The other group readers return quietly on null, but without infDPS there is nothing to read,
    // so this one stops the whole read. It applies to a root DPS and to one nested in an NFS-e.
    if (!ANode)
        throw ERUVeNFSeException(QStringLiteral("DPS sem o grupo infDPS."));
    TNFSe& n = *NFSe;
    n.InfID.ID = SomenteDigitos(x::atributo(ANode, "Id"));
    semVazios(ANode, d::grupo);
    n.DataEmissaoRps = instanteLido(ANode, d::dhEmi);
    // Replaces the date that LerInfNFSe took from dhProc when this DPS is nested in an NFS-e.
    n.DataEmissao = n.DataEmissaoRps;
    n.verAplic = x::texto(ANode, d::verAplic);
    n.IdentificacaoRps.Serie = x::texto(ANode, d::serie);
    n.IdentificacaoRps.Numero = x::texto(ANode, d::nDPS);
    // The number is one to fifteen digits, the first not a zero.
    static const QRegularExpression numeroDPS(QStringLiteral("^[1-9][0-9]{0,14}$"));
    // "123" passes, while "000123" and a number of 16 digits are noted; the text stays in the note
    // as written. An empty number is passed over by this test.
    if (!n.IdentificacaoRps.Numero.isEmpty() && !numeroDPS.match(n.IdentificacaoRps.Numero).hasMatch())
        anotar(d::nDPS.tagTexto(),
               QStringLiteral("'%1' não é um número de DPS (de 1 a 15 dígitos, sem zeros à esquerda)")
                   .arg(n.IdentificacaoRps.Numero));
    n.Competencia = dataLida(ANode, d::dCompet, QDateTime());
    n.tpEmit = codigo(ANode, d::tpEmit, &StrTotpEmit, TtpEmit::tePrestador);
    const QString motivo = x::texto(ANode, d::cMotivoEmisTI);
    // An absent or empty reason leaves the field as it was. An unknown code makes the conversion
    // throw, which is turned into a note so that the groups below are still read.
    if (!motivo.isEmpty()) {
        try {
            n.cMotivoEmisTI = StrTocMotivoEmisTI(motivo);
        } catch (const ERUVeException&) {
            anotar(d::cMotivoEmisTI.tagTexto(), QStringLiteral("código desconhecido \"%1\"").arg(motivo));
        }
    }
    n.cLocEmi = x::texto(ANode, d::cLocEmi);
    // The provider's group names the provider: one that is there holding nothing is no provider.
    if (const No prest = x::filho(ANode, "prest"); prest && !temElementos(prest))
        exigir(ANode, "infDPS", "prest");
    LerSubst(x::filho(ANode, "subst"));
    LerPrest(x::filho(ANode, "prest"));
    const No toma = x::filho(ANode, "toma");
    // LerToma returns on null and leaves the customer's fields alone, so this flag is what tells a
    // document without a customer from one whose customer group is blank.
    n.TomadorAusenteNoDocumento = !toma;
    LerToma(toma);
    LerInterm(x::filho(ANode, "interm"));
    LerServ(x::filho(ANode, "serv"));
    LerValores(x::filho(ANode, "valores"));
    LerIBSCBS(x::filho(ANode, "IBSCBS"), n.IBSCBS);
}

// NfseSubstituida takes the 13 characters after the first 23 of the key, leading zeros included. A
// shorter key gives a shorter or empty number, as QString::mid does not fail past the end.
void TNFSeR_PadraoNacional::LerSubst(No ANode) {
    if (!ANode)
        return;
    namespace s = nac::subst;
    // This local x has the name of the namespace alias. Before "::" the language looks up only
    // namespaces and types, so x::texto still reaches the alias, while x.chSubstda is the
    // variable.
    TSubstituicao& x = NFSe->subst;
    x.chSubstda = x::texto(ANode, s::chSubstda);
    x.cMotivo = codigo(ANode, s::cMotivo, &StrTocMotivo, TcMotivo::cmDesenquadramento);
    x.xMotivo = x::texto(ANode, s::xMotivo);
    // The replaced note's number stands in its access key.
    NFSe->NfseSubstituida = x.chSubstda.mid(23, 13);
    FOutras << QStringLiteral("Chave da NFSe Substituida: ") + x.chSubstda;
}

// The tax number comes first and NIF is read only without one. The reason for having no NIF
// depends on Nif alone, so it is read for a person with a CNPJ or CPF too.
void TNFSeR_PadraoNacional::lerIdentificacao(No ANode, TIdentificacao& id) {
    namespace p = nac::pessoa;
    id.CpfCnpj = x::cnpjCpf(ANode, p::CNPJ, p::CPF);
    if (id.CpfCnpj.isEmpty())
        id.Nif = x::texto(ANode, p::NIF);
    if (id.Nif.isEmpty())
        id.cNaoNIF = codigo(ANode, p::cNaoNIF, &StrToNaoNIF, TNaoNIF::tnnNaoInformado);
    id.CAEPF = x::texto(ANode, p::CAEPF);
    id.InscricaoMunicipal = x::texto(ANode, p::IM);
}

// For a DPS inside an NFS-e the provider already holds the issuer's data and this adds what is
// missing. For a DPS on its own the fields come from here.
void TNFSeR_PadraoNacional::LerPrest(No ANode) {
    if (!ANode)
        return;
    namespace p = nac::pessoa;
    TDadosPrestador& prest = NFSe->Prestador;
    TIdentificacao& id = prest.IdentificacaoPrestador;
    // The issuer read from emit comes first: the DPS fills only what is still blank.
    const auto completar = [](QString& campo, const QString& valor) {
        if (campo.isEmpty())
            campo = valor;
    };
    completar(id.CpfCnpj, x::cnpjCpf(ANode, p::CNPJ, p::CPF));
    if (id.CpfCnpj.isEmpty())
        completar(id.Nif, x::texto(ANode, p::NIF));
    // The presence test leaves cNaoNIF untouched when the element is absent.
    if (id.Nif.isEmpty() && x::filho(ANode, p::cNaoNIF.tag))
        id.cNaoNIF = codigo(ANode, p::cNaoNIF, &StrToNaoNIF, TNaoNIF::tnnNaoInformado);
    // Assigned directly because the issuer's data carries no CAEPF to protect.
    id.CAEPF = x::texto(ANode, p::CAEPF);
    completar(id.InscricaoMunicipal, x::texto(ANode, p::IM));
    completar(prest.RazaoSocial, x::texto(ANode, nac::prest::xNome));
    if (const No end = x::filho(ANode, "end")) {
        TEndereco& e = prest.Endereco;
        if (const No nacional = x::filho(end, "endNac")) {
            completar(e.CodigoMunicipio, x::texto(nacional, ib::endNac::cMun));
            completar(e.CEP, x::texto(nacional, ib::endNac::CEP));
            QString uf;
            // The lookup uses the code now in the provider, which may be the issuer's and not the
            // one in this address. The state passes through completar, so one already known is
            // kept.
            BuscarUFNomeMunicipio(codigoCidade(e.CodigoMunicipio), uf, e.xMunicipio);
            completar(e.UF, uf);
        }
        if (const No ext = x::filho(end, "endExt")) {
            // 0 stands for a country not yet known. The foreign address comes after the national
            // one and fills only the blanks it left.
            if (e.CodigoPais == 0)
                e.CodigoPais = SiglaISO2ToCodigoPais(x::texto(ext, ib::endExt::cPais));
            completar(e.CEP, x::texto(ext, ib::endExt::cEndPost));
            completar(e.xMunicipio, x::texto(ext, ib::endExt::xCidade));
            completar(e.UF, x::texto(ext, ib::endExt::xEstProvReg));
        }
        completar(e.Endereco, x::texto(end, ib::end::xLgr));
        completar(e.Numero, x::texto(end, ib::end::nro));
        completar(e.Complemento, x::texto(end, ib::end::xCpl));
        completar(e.Bairro, x::texto(end, ib::end::xBairro));
    }
    completar(prest.Contato.Telefone, x::texto(ANode, p::fone));
    completar(prest.Contato.Email, x::texto(ANode, p::email));
    LerRegTrib(x::filho(ANode, "regTrib"));
}

// Fills fields of the note itself, not of the provider.
void TNFSeR_PadraoNacional::LerRegTrib(No ANode) {
    if (!ANode)
        return;
    namespace r = nac::regTrib;
    TNFSe& n = *NFSe;
    n.OptanteSN = codigo(ANode, r::opSimpNac, &StrToOptanteSN, TOptanteSN::osnNaoOptante);
    n.RegimeApuracaoSN = codigo(ANode, r::regApTribSN, &StrToRegimeApuracaoSN, TRegimeApuracaoSN{});
    const QString regime = x::texto(ANode, r::regEspTrib);
    bool ok = false;
    // The special regime is converted by the provider's own table, which reports failure through
    // ok and not by an exception. An empty text is no error, so only a code that is there and
    // unknown is noted.
    n.RegimeEspecialTributacao = Provider().StrToRegimeEspecialTributacao(ok, regime);
    if (!ok && !regime.isEmpty())
        anotar(r::regEspTrib.tagTexto(), QStringLiteral("código desconhecido \"%1\"").arg(regime));
}

// Unlike LerPrest, this assigns each field anew, blanks included, since the people it reads have
// no earlier source to respect. When end is absent, the helpers are called with a null node, so
// they must go on accepting one.
void TNFSeR_PadraoNacional::lerPessoa(No ANode, TIdentificacao& id, QString& nome, TEndereco& e, TContato& c,
                                      bool cidade) {
    namespace p = nac::pessoa;
    id.CpfCnpj = x::cnpjCpf(ANode, p::CNPJ, p::CPF);
    id.Nif = id.CpfCnpj.isEmpty() ? x::texto(ANode, p::NIF) : QString();
    id.cNaoNIF = id.Nif.isEmpty() ? codigo(ANode, p::cNaoNIF, &StrToNaoNIF, TNaoNIF::tnnNaoInformado)
                                  : TNaoNIF::tnnNaoInformado;
    id.CAEPF = x::texto(ANode, p::CAEPF);
    id.InscricaoMunicipal = x::texto(ANode, p::IM);
    nome = x::texto(ANode, p::xNome);
    const No end = x::filho(ANode, "end");
    const No nacional = x::filho(end, "endNac");
    const No ext = x::filho(end, "endExt");
    e.CodigoMunicipio = x::texto(nacional, ib::endNac::cMun);
    e.CodigoPais = ext ? SiglaISO2ToCodigoPais(x::texto(ext, ib::endExt::cPais)) : 0;
    // The postal code comes from the national address when there is one, otherwise from the
    // foreign one; the two use different elements.
    e.CEP = nacional ? x::texto(nacional, ib::endNac::CEP) : x::texto(ext, ib::endExt::cEndPost);
    e.xMunicipio = x::texto(ext, ib::endExt::xCidade);
    e.UF = x::texto(ext, ib::endExt::xEstProvReg);
    // City and state are looked up only for a national address and at the caller's request. This
    // follows the foreign fields, so a state read from them is not replaced.
    if (cidade && nacional) {
        QString uf;
        BuscarUFNomeMunicipio(codigoCidade(e.CodigoMunicipio), uf, e.xMunicipio);
        if (e.UF.isEmpty())
            e.UF = uf;
    }
    e.Endereco = x::texto(end, ib::end::xLgr);
    e.Numero = x::texto(end, ib::end::nro);
    e.Complemento = x::texto(end, ib::end::xCpl);
    e.Bairro = x::texto(end, ib::end::xBairro);
    c.Telefone = x::texto(ANode, p::fone);
    c.Email = x::texto(ANode, p::email);
}

void TNFSeR_PadraoNacional::LerToma(No ANode) {
    if (!ANode)
        return;
    TDadosTomador& t = NFSe->Tomador;
    lerPessoa(ANode, t.IdentificacaoTomador, t.RazaoSocial, t.Endereco, t.Contato, true);
}

// Without the group the intermediary keeps what it held, as with the customer, but no flag records
// the absence.
void TNFSeR_PadraoNacional::LerInterm(No ANode) {
    if (!ANode)
        return;
    TDadosIntermediario& i = NFSe->Intermediario;
    lerPessoa(ANode, i.Identificacao, i.RazaoSocial, i.Endereco, i.Contato, true);
}

} // namespace talvex::nfse
