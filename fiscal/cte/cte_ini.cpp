// The frame of the CT-e INI form: the text or file through the shared input entry, section infCTe, the
// sections of each kind of document in order, the issuer state's cUF, the annulled key and the protocol.
// The reader looks sections up by name, so the order of the text does not matter to it.

#include "fiscal/cte/cte_ini.h"

#include "fiscal/cte/cte_component.h"
#include "fiscal/cte/cte_ini_grupos.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/entrada_texto.h"
#include "platform/xml/xml_util.h"

namespace talvex::cte::ini {

// Model 57 covers two kinds, told apart by tpCTe; 64 and 67 stand for one each. Any other model
// gives Nenhuma, for which lerEspecie and gravarEspecie do nothing. ide has to be filled in first.
Especie especieDe(const TIde& ide) {
    switch (ide.modelo) {
    case 57:
        return ide.tpCTe == TCTeTipoCTe::tcCTeSimp || ide.tpCTe == TCTeTipoCTe::tcSubstCTeSimpl
                   ? Especie::Simplificado
                   : Especie::CTe;
    case 64:
        return Especie::GTVe;
    case 67:
        return Especie::OS;
    default:
        return Especie::Nenhuma;
    }
}

namespace {
// A substitute carries the full normal content, so it counts as normal; a complement or a
// simplified type does not.
bool ehNormal(const TCTe& c) {
    return c.ide->tpCTe == TCTeTipoCTe::tcNormal || c.ide->tpCTe == TCTeTipoCTe::tcSubstituto;
}
} // namespace

bool Leitura::normal() const {
    return ehNormal(cte);
}
bool Escrita::normal() const {
    return ehNormal(cte);
}

// Each number takes three digits: prefix idDocAntPap with 1 and 12 gives idDocAntPap001012. The
// padding does not cut, so 1000 keeps its four digits.
QString secao(const char* prefixo, std::initializer_list<int> numeros) {
    QString s = QString::fromLatin1(prefixo);
    for (int n : numeros)
        s += QString::number(n).rightJustified(3, QLatin1Char('0'));
    return s;
}

QString secao2(const char* prefixo, int n) {
    return QString::fromLatin1(prefixo) + QString::number(n).rightJustified(2, QLatin1Char('0'));
}

QString instanteParaTexto(const QDateTime& d) {
    if (!d.isValid())
        return dataParaTexto(QDate());
    if (d.timeSpec() == Qt::LocalTime)
        return dataHoraParaTexto(d);
    // The offset read from the XML or given by the caller stays with the instant.
    const int o = d.offsetFromUtc();
    // An offset of -12600 seconds gives -03:30: the sign is taken first, then 12600 / 3600 = 3
    // hours, and the remainder 1800 / 60 = 30 minutes. Dividing the absolute value keeps the sign
    // out of both parts.
    return d.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) +
           QStringLiteral("%1%2:%3")
               .arg(o < 0 ? QLatin1Char('-') : QLatin1Char('+'))
               .arg(qAbs(o) / 3600, 2, 10, QLatin1Char('0'))
               .arg(qAbs(o) % 3600 / 60, 2, 10, QLatin1Char('0'));
}

QString horaParaTexto(const QDateTime& d) {
    return d.isValid() ? d.time().toString(QStringLiteral("hh:mm:ss")) : QStringLiteral("0");
}

namespace {

const Chaves<TInfCTe>& chavesInfCTe() {
    static const Chaves<TInfCTe> c = {
        chave<TInfCTe>(
            nullptr, "versao", Tipo::Decimal, "",
            [](const TInfCTe& i) {
                // The number passes through the version type, so the text is the form
                // VersaoCTeToStr gives and not the raw double.
                bool ok = false;
                return RUVeCTeConversao::VersaoCTeToStr(RUVeCTeConversao::DblToVersaoCTe(ok, i.versao));
            },
            [](TInfCTe& i, const QString& s, const Local& l) { i.versao = decimalOuRecusar(s, l); })
            .doLeitor(),
    };
    return c;
}

// l.especie and ide have to be set before this runs: the kind picks the branch, and tpCTe then
// adds the normal content or the complemented documents to a CT-e.
void lerEspecie(Leitura& l) {
    switch (l.especie) {
    case Especie::CTe:
        lerToma4(l);
        lerCompl(l);
        lerEmit(l);
        lerPartes(l);
        lerVPrest(l);
        lerComp(l);
        lerImp(l);
        if (l.normal())
            lerNormal(l);
        if (l.cte.ide->tpCTe == TCTeTipoCTe::tcComplemento)
            lerComplementados(l);
        lerFechamento(l);
        break;
    case Especie::OS:
        lerOS(l);
        break;
    case Especie::GTVe:
        lerGTVe(l);
        break;
    case Especie::Simplificado:
        lerSimplificado(l);
        break;
    case Especie::Nenhuma:
        break;
    }
}

// The counterpart of lerEspecie. A group added to one has to be added to the other, or it is lost
// between writing and reading.
void gravarEspecie(Escrita& e) {
    switch (e.especie) {
    case Especie::CTe:
        gravarToma4(e);
        gravarCompl(e);
        gravarEmit(e);
        gravarPartes(e);
        gravarVPrest(e);
        gravarImp(e);
        // The reader takes the components of every CT-e, so every CT-e writes them.
        gravarComp(e);
        if (e.normal())
            gravarNormal(e);
        if (e.cte.ide->tpCTe == TCTeTipoCTe::tcComplemento)
            gravarComplementados(e);
        gravarFechamento(e);
        break;
    case Especie::OS:
        gravarOS(e);
        break;
    case Especie::GTVe:
        gravarGTVe(e);
        break;
    case Especie::Simplificado:
        gravarSimplificado(e);
        break;
    case Especie::Nenhuma:
        break;
    }
}

} // namespace

std::vector<TabelaDescrita> tabelasDescritas() {
    std::vector<TabelaDescrita> r;
    for (auto&& parte :
         {tabelasPartes(), tabelasValores(), tabelasCarga(), tabelasModais(), tabelasEspecies()})
        r.insert(r.end(), parte.begin(), parte.end());
    return r;
}

} // namespace talvex::cte::ini

using namespace talvex::cte::ini;

namespace RUVeCTe {

// The order of the steps matters. ide comes before the kind, because especieDe needs modelo and
// tpCTe, and the kind before its sections. lerCUF follows lerEspecie, which reads the issuer whose
// state it uses.
bool TCTeIniReader::LerIni(const QString& AIniString) {
    const IniTexto ini(talvex::dfe::carregarLinhasIni(AIniString));
    const QString versao = RUVeCTeConversao::VersaoCTeToStr(VersaoDF);
    // The default ignores the name of the key, as the table holds versao alone; a text without it
    // takes VersaoDF.
    lerChaves(ini, QStringLiteral("infCTe"), *CTe.infCTe, chavesInfCTe(),
              [&](const QString&) { return versao; });
    Leitura l{ini, CTe, *this};
    lerIde(l);
    l.especie = especieDe(*CTe.ide);
    lerEspecie(l);
    lerCUF(l);
    lerAnulacao(l);
    lerProtocolo(l);
    return true;
}

QString TCTeIniWriter::GravarIni() const {
    // Checked before anything is written, so a bad key yields no partial text. Id can carry
    // letters before the key, hence the reduction to digits.
    if (!RUVeDFeUtil::ValidarChave(talvex::dfe::onlyDigits(CTe.infCTe->Id)))
        throw ERUVeCTeException(QStringLiteral("CTe Inconsistente para gerar INI. Chave Inválida."));
    IniTexto ini;
    Escrita e{ini, CTe, especieDe(*CTe.ide)};
    e.gravar(QStringLiteral("infCTe"), *CTe.infCTe, chavesInfCTe());
    gravarIde(e);
    gravarEspecie(e);
    gravarAnulacao(e);
    gravarProtocolo(e);
    return ini.texto();
}

} // namespace RUVeCTe
