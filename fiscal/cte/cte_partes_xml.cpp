// The parties (emit, rem, exped, receb, dest, toma, toma4) and their addresses: writing and reading.

#include "fiscal/cte/campos_partes.h"
#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/cte_leitura.h"
#include "fiscal/cte/cte_reader.h"
#include "fiscal/cte/cte_writer.h"
#include "fiscal/dfe/modelo_grupos_xml.h"
#include "platform/xml/xml_util.h"

namespace RUVeCTe {

namespace fp = talvex::cte::campos;
using talvex::dfe::GrupoWriter;
namespace U = RUVeDFeUtil;

// The address's own code wins, and 0 counts as Brazil. On a new document this call also changes
// the model, so it has to run before e.cPais is written: gerarEndereco relies on that order.
int TCTeXmlWriter::paisDe(TEndereco& e) {
    if (e.cPais != 0)
        return e.cPais;
    // A new document takes Brazil into the model; a read one keeps what it carried.
    if (!FCTe->lidoDeArquivo)
        e.cPais = 1058;
    // A read document with cPais 0 lands here too: the caller treats the party as Brazilian, while
    // the model keeps its 0 and gerarEndereco passes that 0 on to the cPais field.
    return 1058;
}

// In the test environment the party's real name is replaced by a fixed text, and elsewhere it
// passes unchanged. The sender, dispatcher, receiver and addressee go through here; GerarEmit and
// GerarToma4 write the name from the model, and GerarToma has its own condition.
QString TCTeXmlWriter::nomeHomologacao(const QString& xNome) const {
    if (FCTe->ide->tpAmb != TRUVeTipoAmbiente::taHomologacao)
        return xNome;
    // The two texts differ in their first word, so the layout decides: 400 and up takes CTE,
    // anything lower takes CT-E.
    return FVersao >= 400 ? QStringLiteral("CTE EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL")
                          : QStringLiteral("CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
}

// The code, the name and the state are passed by reference and may come back changed. Callers hand
// over local copies, which keeps the model as it was. A country other than 1058 is reported to the
// normalisation as foreign.
void TCTeXmlWriter::ajustarMunicipio(int& cMun, QString& xMun, QString& UF, int cPais) {
    U::NormatizarMunicipio(cMun, xMun, UF, cPais != 1058, Opcoes().NormatizarMunicipios,
                           Opcoes().PathArquivoMunicipios, false);
}

// Writes the party's document number, with the country deciding the form. The country must come
// from paisDe, not from cPais directly, or an address with code 0 would be taken for a foreign
// one.
void TCTeXmlWriter::gerarCNPJCPF(GrupoWriter& g, const talvex::dfe::Campo& cnpj,
                                 const talvex::dfe::Campo& cpf, const QString& documento, int cPais) {
    // With 1058 the number goes out as a CNPJ or a CPF. With any other country the value in
    // documento is ignored and fourteen zeros are written in the CNPJ tag.
    if (cPais == 1058)
        g.anexar(AddNodeCNPJCPF(cnpj, cpf, documento, true, true));
    else
        g.campo(fp::parte::CNPJExterior, QStringLiteral("00000000000000"));
}

// Writes a state registration, which is either a number or the word ISENTO. The word needs its own
// branch, since keeping only the digits of it would leave an empty string.
void TCTeXmlWriter::gerarIE(GrupoWriter& g, const QString& IE, const QString& UF) {
    const QString ie = IE.trimmed();
    // The comparison ignores case but the text is written as given apart from the trimming, so
    // isento in small letters stays in small letters.
    if (ie.compare(QLatin1String("ISENTO"), Qt::CaseInsensitive) == 0)
        g.campo(fp::parte::IE.obrigatorio(), ie);
    else
        g.campo(fp::parte::IE, talvex::dfe::onlyDigits(ie));
    // The check uses the trimmed text, not the digits written above, together with the state of
    // the party's address. A blank registration is not checked; a failed check marks the field
    // after it has been written.
    if (Opcoes().ValidarInscricoes && !ie.isEmpty() && !U::ValidarIE(ie, UF))
        g.invalido(fp::parte::IE);
}

// Builds the address group of a service party under the tag the caller names. It takes the address
// by non-const reference because paisDe may fill in the country code.
TCTeXmlWriter::Node TCTeXmlWriter::gerarEndereco(TEndereco& e, const char* tag) {
    namespace f = fp::endereco;
    const int pais = paisDe(e);
    // The municipality and state are normalised on copies, and the copies are what is written;
    // street, postcode and country still come from the address itself.
    int cMun = e.cMun;
    QString xMun = e.xMun, UF = e.UF;
    ajustarMunicipio(cMun, xMun, UF, pais);
    GrupoWriter g(*this, QString::fromLatin1(tag));
    talvex::dfe::modelo::escreverLogradouro(g, {f::xLgr, f::nro, f::xCpl, f::xBairro, f::cMun, f::xMun}, e,
                                            U::AjustarTagNro(Opcoes().AjustarTagNro, e.nro), cMun, xMun);
    g.campo(f::CEP, e.CEP);
    g.uf(f::UF, UF);
    // This is the model's code and not pais. On a new document paisDe has already put 1058 there,
    // so both agree; on a read one without a code they differ, and what was read is kept.
    g.campo(f::cPais, e.cPais);
    g.campo(f::xPais, e.xPais);
    return g.fechar();
}

// Address form without country fields: normalisation is told 1058 outright, and the address can be
// const because nothing is filled in. The telephone field comes as a parameter, so a caller can
// use this form under another tag with its own definition of that field.
TCTeXmlWriter::Node TCTeXmlWriter::GerarEnderEmit(const TEnderEmit& e, const char* tag,
                                                  const talvex::dfe::Campo& fone) {
    namespace f = fp::enderEmit;
    int cMun = e.cMun;
    QString xMun = e.xMun, UF = e.UF;
    ajustarMunicipio(cMun, xMun, UF, 1058);
    GrupoWriter g(*this, QString::fromLatin1(tag));
    talvex::dfe::modelo::escreverLogradouro(g, {f::xLgr, f::nro, f::xCpl, f::xBairro, f::cMun, f::xMun}, e,
                                            U::AjustarTagNro(Opcoes().AjustarTagNro, e.nro), cMun, xMun);
    g.campo(f::CEP, e.CEP);
    g.uf(f::UF, UF);
    g.campo(fone, talvex::dfe::onlyDigits(e.fone));
    return g.fechar();
}

// Builds the issuer group, which is written whatever the fields hold: there is no early return for
// an empty one as there is for the other parties.
TCTeXmlWriter::Node TCTeXmlWriter::GerarEmit() {
    const TEmit& e = *FCTe->Emit;
    namespace f = fp::emitente;
    GrupoWriter g(*this, QStringLiteral("emit"));
    // Punctuation must go before the length is tested. A CPF typed with two dots and a dash has 14
    // characters, the length of a bare CNPJ, and drops to 11 here.
    const QString documento = talvex::dfe::onlyLettersAndDigits(e.CNPJ.trimmed());
    // A person issues CT-e and simplified CT-e under a CPF; the other kinds take a CNPJ only.
    if (documento.size() == 11 && (ehCTe() || ehSimp())) {
        // The number is written first and marked afterwards, so an invalid CPF still appears in
        // the output along with its mark.
        g.campo(f::CPF, documento);
        if (!talvex::dfe::validarCPF(documento))
            g.invalido(f::CPF);
    } else {
        // Anything that is not 11 characters long comes here, as does an 11-character number in
        // the other kinds of document. The field gets the model's own text, not the stripped copy.
        g.anexar(AddNodeCNPJ(f::CNPJ, e.CNPJ));
    }
    g.campo(f::IE, talvex::dfe::onlyDigits(e.IE));
    // Unlike gerarIE, this has no exception for a blank value: with the option on, an issuer
    // without a registration is put to the check as well.
    if (Opcoes().ValidarInscricoes && !U::ValidarIE(e.IE, e.enderEmit->UF))
        g.invalido(f::IE);
    if (ehCTe() && FVersao >= 300)
        g.campo(f::IEST, talvex::dfe::onlyDigits(e.IEST));
    g.campo(f::xNome, e.xNome);
    g.campo(f::xFant, e.xFant);
    g.anexar(GerarEnderEmit(*e.enderEmit, "enderEmit", fp::enderEmit::fone));
    // The GTV-e has no CRT field. In the other kinds the last argument changes from 0 to 1 at
    // layout 400.
    if (!ehGTVe())
        g.campo(f::CRT, CRTCTeToStr(e.CRT), FVersao >= 400 ? 1 : 0);
    return g.fechar();
}

// Builds the sender group, or answers nullptr when both the document number and the name are
// blank. A registration, telephone or address alone does not bring the group into being. The
// dispatcher, receiver and addressee follow the same rule.
TCTeXmlWriter::Node TCTeXmlWriter::GerarRem() {
    TRem& r = *FCTe->rem;
    if (r.CNPJCPF.trimmed().isEmpty() && r.xNome.trimmed().isEmpty())
        return nullptr;
    namespace f = fp::parte;
    // The country is needed before the address is written, because the document number comes
    // earlier in the group and its form depends on it. On a new document this call already stores
    // 1058, so the later one inside gerarEndereco finds it.
    const int pais = paisDe(*r.enderReme);
    GrupoWriter g(*this, QStringLiteral("rem"));
    gerarCNPJCPF(g, f::CNPJ, f::CPF, r.CNPJCPF, pais);
    gerarIE(g, r.IE, r.enderReme->UF);
    g.campo(f::xNome, nomeHomologacao(r.xNome));
    g.campo(f::xFant, r.xFant);
    g.campo(f::fone, talvex::dfe::onlyDigits(r.fone));
    g.anexar(gerarEndereco(*r.enderReme, "enderReme"));
    g.campo(f::email, r.email);
    return g.fechar();
}

// Same sequence as the sender but without a trade name. The order of the calls is the order of the
// elements in the output, so a new field has to be inserted at its place in the layout.
TCTeXmlWriter::Node TCTeXmlWriter::GerarExped() {
    TExped& r = *FCTe->exped;
    if (r.CNPJCPF.trimmed().isEmpty() && r.xNome.trimmed().isEmpty())
        return nullptr;
    namespace f = fp::parte;
    const int pais = paisDe(*r.enderExped);
    GrupoWriter g(*this, QStringLiteral("exped"));
    gerarCNPJCPF(g, f::CNPJ, f::CPF, r.CNPJCPF, pais);
    gerarIE(g, r.IE, r.enderExped->UF);
    g.campo(f::xNome, nomeHomologacao(r.xNome));
    g.campo(f::fone, talvex::dfe::onlyDigits(r.fone));
    g.anexar(gerarEndereco(*r.enderExped, "enderExped"));
    g.campo(f::email, r.email);
    return g.fechar();
}

TCTeXmlWriter::Node TCTeXmlWriter::GerarReceb() {
    TReceb& r = *FCTe->receb;
    if (r.CNPJCPF.trimmed().isEmpty() && r.xNome.trimmed().isEmpty())
        return nullptr;
    namespace f = fp::parte;
    const int pais = paisDe(*r.enderReceb);
    GrupoWriter g(*this, QStringLiteral("receb"));
    gerarCNPJCPF(g, f::CNPJ, f::CPF, r.CNPJCPF, pais);
    gerarIE(g, r.IE, r.enderReceb->UF);
    g.campo(f::xNome, nomeHomologacao(r.xNome));
    g.campo(f::fone, talvex::dfe::onlyDigits(r.fone));
    g.anexar(gerarEndereco(*r.enderReceb, "enderReceb"));
    g.campo(f::email, r.email);
    return g.fechar();
}

// The addressee adds ISUF between telephone and address. It is checked only when validation is on
// and the value is not blank, so a party without that registry raises no mark.
TCTeXmlWriter::Node TCTeXmlWriter::GerarDest() {
    TDest& r = *FCTe->dest;
    if (r.CNPJCPF.trimmed().isEmpty() && r.xNome.trimmed().isEmpty())
        return nullptr;
    namespace f = fp::parte;
    const int pais = paisDe(*r.enderDest);
    GrupoWriter g(*this, QStringLiteral("dest"));
    gerarCNPJCPF(g, f::CNPJ, f::CPF, r.CNPJCPF, pais);
    gerarIE(g, r.IE, r.enderDest->UF);
    g.campo(f::xNome, nomeHomologacao(r.xNome));
    g.campo(f::fone, talvex::dfe::onlyDigits(r.fone));
    g.campo(f::ISUF, r.ISUF);
    if (Opcoes().ValidarInscricoes && !r.ISUF.trimmed().isEmpty() && !U::ValidarISUF(r.ISUF))
        g.invalido(f::ISUF);
    g.anexar(gerarEndereco(*r.enderDest, "enderDest"));
    g.campo(f::email, r.email);
    return g.fechar();
}

// Builds the taker group of the kinds that carry one directly under infCte. Here the registration
// and the name decide whether it exists; a document number by itself does not open it, unlike in
// the groups above.
TCTeXmlWriter::Node TCTeXmlWriter::GerarToma() {
    TToma& t = *FCTe->toma;
    if (t.IE.trimmed().isEmpty() && t.xNome.trimmed().isEmpty())
        return nullptr;
    namespace f = fp::toma;
    const int pais = paisDe(*t.enderToma);
    GrupoWriter g(*this, QStringLiteral("toma"));
    // The role code and the registration indicator go out only in the simplified CT-e, and they
    // must come before the document number.
    if (ehSimp()) {
        g.campo(f::toma, TomadorToStr(t.Toma));
        g.campo(f::indIEToma, indIEDestToStr(t.indIEToma));
    }
    gerarCNPJCPF(g, f::CNPJ, f::CPF, t.CNPJCPF, pais);
    gerarIE(g, t.IE, t.enderToma->UF);
    // Only the simplified CT-e names its taker for the test environment.
    g.campo(f::xNome, ehSimp() && FCTe->ide->tpAmb == TRUVeTipoAmbiente::taHomologacao
                          ? QStringLiteral("CTE EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL")
                          : t.xNome);
    g.campo(f::xFant, t.xFant);
    g.campo(f::fone, talvex::dfe::onlyDigits(t.fone));
    g.anexar(gerarEndereco(*t.enderToma, "enderToma"));
    g.campo(f::email, t.email);
    return g.fechar();
}

// Builds the taker who is none of the other parties, held under ide. The content is the same for
// all kinds but the GTV-e calls the group tomaTerceiro. The name is written from the model even in
// the test environment.
TCTeXmlWriter::Node TCTeXmlWriter::GerarToma4() {
    TToma4& t = *FCTe->ide->toma4;
    if (t.IE.trimmed().isEmpty() && t.xNome.trimmed().isEmpty())
        return nullptr;
    namespace f = fp::toma4;
    const int pais = paisDe(*t.enderToma);
    GrupoWriter g(*this, ehGTVe() ? QStringLiteral("tomaTerceiro") : QStringLiteral("toma4"));
    g.campo(f::toma, TomadorToStr(t.toma));
    gerarCNPJCPF(g, f::CNPJ, f::CPF, t.CNPJCPF, pais);
    gerarIE(g, t.IE, t.enderToma->UF);
    g.campo(f::xNome, t.xNome);
    g.campo(f::xFant, t.xFant);
    g.campo(f::fone, talvex::dfe::onlyDigits(t.fone));
    g.anexar(gerarEndereco(*t.enderToma, "enderToma"));
    g.campo(f::email, t.email);
    return g.fechar();
}

// ---------------------------------------------------------------------------------------------------------------
// Reading

namespace L = talvex::cte::leitura;
using talvex::dfe::cnpjCpf;
using talvex::dfe::filho;
using talvex::dfe::inteiro;
using talvex::dfe::texto;

namespace {
// What the parties of the service (sender, dispatcher, receiver, addressee, taker) have alike, read by their
// tags; the trade name and the SUFRAMA registry where the party has them.
template <class P> void lerParteDoServico(const TRUVeXmlNode* no, P& p) {
    namespace f = fp::parte;
    // One model field takes either tag. The writer has to tell them apart again, by the country
    // and the number itself.
    p.CNPJCPF = cnpjCpf(no, f::CNPJ, f::CPF);
    p.IE = texto(no, f::IE);
    p.xNome = texto(no, f::xNome);
    // Decided at compile time: a party type without the member loses this line, so one template
    // serves them all. Renaming xFant or ISUF in a class would silently stop it being read, with
    // no compile error here.
    if constexpr (requires { p.xFant; })
        p.xFant = texto(no, f::xFant);
    p.fone = texto(no, f::fone);
    if constexpr (requires { p.ISUF; })
        p.ISUF = texto(no, f::ISUF);
    p.email = texto(no, f::email);
}
} // namespace

// An absent node leaves the address untouched, which means empty because the model was cleared
// before reading. LerInfCte also uses this for the origin and destination of a GTV-e.
void TCTeXmlReader::LerEnderEmit(const TRUVeXmlNode* ANode, TEnderEmit& e) {
    if (!ANode)
        return;
    namespace f = fp::enderEmit;
    talvex::dfe::modelo::lerLogradouro(ANode, {f::xLgr, f::nro, f::xCpl, f::xBairro, f::cMun, f::xMun}, e,
                                       &inteiro);
    e.CEP = inteiro(ANode, f::CEP);
    e.UF = texto(ANode, f::UF);
    e.fone = texto(ANode, f::fone);
}

// Counterpart of gerarEndereco. The country code is stored as read, without putting 1058 in place
// of a missing one; paisDe counts on this to leave read documents as they were.
void TCTeXmlReader::LerEndereco(const TRUVeXmlNode* ANode, TEndereco& e) {
    if (!ANode)
        return;
    namespace f = fp::endereco;
    talvex::dfe::modelo::lerLogradouro(ANode, {f::xLgr, f::nro, f::xCpl, f::xBairro, f::cMun, f::xMun}, e,
                                       &inteiro);
    e.CEP = inteiro(ANode, f::CEP);
    e.UF = texto(ANode, f::UF);
    e.cPais = inteiro(ANode, f::cPais);
    e.xPais = texto(ANode, f::xPais);
}

void TCTeXmlReader::LerEmit(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    L::exigirConteudo(ANode);
    TEmit& e = *FCTe->Emit;
    namespace f = fp::emitente;
    // A CPF is stored in the CNPJ member too. GerarEmit recognises it later by its length of 11,
    // so no separate flag is kept.
    e.CNPJ = cnpjCpf(ANode, f::CNPJ, f::CPF);
    e.IE = texto(ANode, f::IE);
    e.IEST = texto(ANode, f::IEST);
    e.xNome = texto(ANode, f::xNome);
    e.xFant = texto(ANode, f::xFant);
    LerEnderEmit(filho(ANode, "enderEmit"), *e.enderEmit);
    L::codigo(ANode, f::CRT, StrToCRTCTe, e.CRT);
}

// The common fields and the address are read separately because the address tag differs from party
// to party. An absent group leaves the cleared party as it is, and the writer then omits it.
void TCTeXmlReader::LerRem(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    lerParteDoServico(ANode, *FCTe->rem);
    LerEndereco(filho(ANode, "enderReme"), *FCTe->rem->enderReme);
}

void TCTeXmlReader::LerExped(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    lerParteDoServico(ANode, *FCTe->exped);
    LerEndereco(filho(ANode, "enderExped"), *FCTe->exped->enderExped);
}

void TCTeXmlReader::LerReceb(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    lerParteDoServico(ANode, *FCTe->receb);
    LerEndereco(filho(ANode, "enderReceb"), *FCTe->receb->enderReceb);
}

void TCTeXmlReader::LerDest(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    lerParteDoServico(ANode, *FCTe->dest);
    LerEndereco(filho(ANode, "enderDest"), *FCTe->dest->enderDest);
}

// The role and the registration indicator are read on top of the common fields, since the shared
// template does not know them. They are looked for in any kind of document, though GerarToma
// writes them only for the simplified one.
void TCTeXmlReader::LerToma(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    TToma& t = *FCTe->toma;
    namespace f = fp::toma;
    lerParteDoServico(ANode, t);
    L::codigo(ANode, f::toma, StrToTomador, t.Toma);
    L::codigo(ANode, f::indIEToma, RUVeDFeConversao::StrToIndIEDest, t.indIEToma);
    LerEndereco(filho(ANode, "enderToma"), *t.enderToma);
}

void TCTeXmlReader::LerToma4(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    TToma4& t = *FCTe->ide->toma4;
    namespace f = fp::toma4;
    L::codigo(ANode, f::toma, StrToTomador, t.toma);
    // The role is mirrored into toma03, so code that asks there for the taker gets the same answer
    // when the document used the toma4 form. It must follow the line that reads the code.
    FCTe->ide->toma03->Toma = t.toma;
    lerParteDoServico(ANode, t);
    LerEndereco(filho(ANode, "enderToma"), *t.enderToma);
}

} // namespace RUVeCTe
