// The frame of the NF-e INI form: the text or file through the shared input entry, section infNFe, the
// order of the groups in both directions and section procNFe. The reader looks sections up by name, so the
// order of the text does not matter to it; the writer's order is the order of the sections it writes.

#include "fiscal/nfe/nfe_ini.h"

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/entrada_texto.h"
#include "fiscal/nfe/nfe_exceptions.h"
#include "fiscal/nfe/nfe_ini_grupos.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_proc.h"
#include "platform/xml/xml_util.h"

namespace talvex::nfe::ini {

// Gives the newer section name if that section exists and otherwise the older one, without testing
// the latter. The result is therefore a name to look up, not a promise that the section is there.
QString secaoOu(const IniTexto& ini, const char* nova, const char* antiga) {
    const QString n = QString::fromLatin1(nova);
    return ini.existe(n) ? n : QString::fromLatin1(antiga);
}

// Throws instead of cutting the list, since entries beyond the section numbering would be lost
// without notice. A list of exactly maximoNumerado(largura) items passes; one more is refused.
void conferirLimite(int quantidade, const QString& lista, int largura) {
    if (quantidade > maximoNumerado(largura))
        throw ERUVeNFeException(
            QStringLiteral("A lista %1 tem %2 itens e o formulário INI da NF-e comporta no máximo %3. "
                           "Reduza a lista antes de gerar o INI.")
                .arg(lista)
                .arg(quantidade)
                .arg(maximoNumerado(largura)));
}

void conferirLimite(int quantidade, const char* lista, int largura) {
    conferirLimite(quantidade, QString::fromLatin1(lista), largura);
}

namespace {

const Chaves<TinfNFe>& camposInfNFe() {
    // Built on the first call and kept from then on; LerIni and GravarIni share this one table,
    // and the marks on its keys tell the two directions apart.
    static const Chaves<TinfNFe> c = {
        texto("ID", &TinfNFe::ID).lida(Le::Nunca),
        chave<TinfNFe>(
            nullptr, "Versao", Tipo::Decimal, "", [](const TinfNFe& i) { return decimalParaTexto(i.Versao); },
            [](TinfNFe& i, const QString& s, const Local& l) { i.Versao = decimalOuRecusar(s, l); })
            .doLeitor(),
    };
    return c;
}

const Chaves<TProcNFe>& camposProcNFe() {
    using T = TProcNFe;
    static const Chaves<T> c = {
        chave<T>(
            nullptr, "tpAmb", Tipo::Codigo, "",
            [](const T& p) { return RUVeDFeConversao::TpAmbToStr(p.tpAmb); },
            [](T& p, const QString& s, const Local&) {
                bool ok = false;
                p.tpAmb = RUVeDFeConversao::StrToTpAmb(ok, s);
            }),
        texto("verAplic", &T::verAplic),
        texto("chNFe", &T::chNFe),
        chave<T>(
            nullptr, "dhRecbto", Tipo::Data, "0", [](const T& p) { return dataHoraParaTexto(p.dhRecbto); },
            [](T& p, const QString& s, const Local& l) { p.dhRecbto = dataHoraOuRecusar(s, l); }),
        texto("nProt", &T::nProt),
        texto("digVal", &T::digVal),
        inteiro("cStat", &T::cStat),
        texto("xMotivo", &T::xMotivo),
    };
    return c;
}

// The groups in the reader's order.
void lerGrupos(Leitura& l) {
    lerIde(l);
    lerNFref(l);
    lerEmit(l);
    lerAvulsa(l);
    lerDest(l);
    lerRetiradaEntrega(l);
    lerAutXML(l);
    lerDet(l);
    lerTotal(l);
    lerISSQNtot(l);
    lerRetTrib(l);
    lerTransp(l);
    lerCobr(l);
    lerPag(l);
    lerIntermed(l);
    lerInfAdic(l);
    lerExportaCompra(l);
    lerCana(l);
    lerSuplementos(l);
}

// The writer's order: autXML follows the totals.
void gravarGrupos(Escrita& e) {
    gravarIde(e);
    gravarNFref(e);
    gravarEmit(e);
    gravarAvulsa(e);
    gravarDest(e);
    gravarRetiradaEntrega(e);
    gravarDet(e);
    gravarTotal(e);
    gravarISSQNtot(e);
    gravarRetTrib(e);
    gravarAutXML(e);
    gravarTransp(e);
    gravarCobr(e);
    gravarPag(e);
    gravarIntermed(e);
    gravarInfAdic(e);
    gravarExportaCompra(e);
    gravarCana(e);
    gravarSuplementos(e);
}

} // namespace

// Joins the tables of the groups into one vector, in the order of the list below. The parts are
// copied, because the elements of an initializer list are constant.
std::vector<TabelaDescrita> tabelasDescritas() {
    std::vector<TabelaDescrita> r;
    for (auto&& parte :
         {tabelasIde(), tabelasPartes(), tabelasDet(), tabelasProdutos(), tabelasICMS(), tabelasImpostos(),
          tabelasReforma(), tabelasTotal(), tabelasTransp(), tabelasPag(), tabelasInfAdic()})
        r.insert(r.end(), parte.begin(), parte.end());
    return r;
}

} // namespace talvex::nfe::ini

using namespace talvex::nfe::ini;

// The text is loaded completely before NFe is touched, so input that cannot be loaded leaves the
// document as it was. A failure in a later group does not undo what earlier groups stored.
bool TNFeIniReader::LerIni(const QString& AIniString) {
    const IniTexto ini(talvex::dfe::carregarLinhasIni(AIniString));
    const QString versao = RUVeNFeConversao::VersaoDFToStr(VersaoDF);
    // The fallback ignores the key it is asked about. That works because ID is marked as not read,
    // which leaves Versao as the one key that can ask; another key read from this table would need
    // a test of its name.
    lerChaves(ini, QStringLiteral("infNFe"), NFe.infNFe, camposInfNFe(),
              [&](const QString&) { return versao; });
    // Hands the groups the parsed text, the document and this reader, through which they reach the
    // caller's configuration.
    Leitura l{ini, NFe, *this};
    lerGrupos(l);
    return true;
}

QString TNFeIniWriter::GravarIni() {
    // Checked before any section is built. Letters are stripped first because an NF-e ID carries
    // the prefix "NFe" in front of its 44 digits.
    if (!RUVeDFeUtil::ValidarChave(talvex::dfe::onlyDigits(NFe.infNFe.ID)))
        throw ERUVeNFeException(QStringLiteral("NFe Inconsistente para gerar INI. Chave Inválida."));
    // The sections gather in this local object, so when a group throws over a list that is too
    // long, the caller gets no partial text.
    IniTexto ini;
    Escrita e{ini, NFe, QuebradeLinha};
    e.gravar(QStringLiteral("infNFe"), NFe.infNFe, camposInfNFe());
    gravarGrupos(e);
    // The protocol number decides: a document that has none gets no procNFe section, even if other
    // fields of the protocol are filled.
    if (!NFe.procNFe().nProt.isEmpty())
        e.gravar(QStringLiteral("procNFe"), NFe.procNFe(), camposProcNFe());
    return ini.texto();
}
