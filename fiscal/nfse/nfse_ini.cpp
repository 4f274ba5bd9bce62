// Writing the INI form. Sections come out in the order they are first written; a numbered group is the group
// name followed by the 1-based index padded with zeros to the group's width.

#include "fiscal/nfse/nfse_ini.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_ini_campos.h"
#include "fiscal/nfse/nfse_provider.h"

#include <QHash>
#include <vector>

namespace talvex::nfse {

using namespace talvex::nfse::ini;

namespace nfse_ini_cpp {

// Pads but does not cut: num(7, 3) gives "007", while num(12, 1) gives "12".
QString num(int n, int digitos) {
    return QString::number(n).rightJustified(digitos, QLatin1Char('0'));
}

// The text being built: sections in order of creation, keys in order of first writing (a key written again
// keeps its place and takes the new value), comment lines where they were put.
class TextoIni {
public:
    void valor(const QString& secao, const QString& chave, const QString& v) {
        Secao& s = achar(secao);
        // Keys are matched without letter case, but the line keeps the spelling of the latest
        // writing: "numero" after "Numero" replaces that line in its place.
        const QString k = chave.toLower();
        auto it = s.posicao.constFind(k);
        const QString linha = chave + QLatin1Char('=') + v;
        if (it != s.posicao.constEnd()) {
            s.linhas[it.value()] = linha;
        } else {
            // The position is taken before the append, so it is the index the new line receives.
            // Comments occupy indexes as well, and as no line is removed, stored positions stay
            // right.
            s.posicao.insert(k, int(s.linhas.size()));
            s.linhas << linha;
        }
    }
    void comentario(const QString& secao, const QString& t) {
        // Comments are not indexed, so the same one put twice appears twice. Like a key, a comment
        // creates its section when that does not exist yet.
        achar(secao).linhas << QStringLiteral("; ") + t;
    }
    // Fixes the place of the section and makes its header appear even when no key follows.
    void abrir(const QString& secao) { achar(secao); }
    QString texto() const {
        QString r;
        for (const Secao& s : secoes) {
            // The name is written as first given; later spellings only find the section. Lines end
            // in CR LF, and an empty line closes the section.
            r += QLatin1Char('[') + s.nome + QStringLiteral("]\r\n");
            for (const QString& l : s.linhas)
                r += l + QStringLiteral("\r\n");
            r += QStringLiteral("\r\n");
        }
        return r;
    }

private:
    struct Secao {
        QString nome;
        QStringList linhas;
        QHash<QString, int> posicao;
    };
    // Finds a section without regard to letter case or appends it. The reference points into the
    // vector, and the next new section may move the elements, so it must not be held across
    // another call.
    Secao& achar(const QString& nome) {
        const QString k = nome.toLower();
        auto it = indice.constFind(k);
        if (it != indice.constEnd())
            return secoes[std::size_t(it.value())];
        // Index before append, as for the keys: the size now is the position of the section pushed
        // next. Both containers have to grow together.
        indice.insert(k, int(secoes.size()));
        secoes.push_back(Secao{nome, {}, {}});
        return secoes.back();
    }
    std::vector<Secao> secoes;
    QHash<QString, int> indice;
};

class Escritor {
public:
    // Keeps references to the writer and the note, so both must outlive this object. ctx carries
    // what the field writers need besides the object: the provider and its line-break setting.
    Escritor(TNFSeIniWriter& w, const TNFSe& n)
        : w(w), n(n), ctx{&w.Dono(), w.Dono().GetConfigGeral().QuebradeLinha} {}

    QString gerar();

private:
    template <class T> void gravar(const QString& secao, const T& o, const Campos<T>& campos) {
        // Tells the writer which section is current; it is set before the field functions run.
        w.LSecao = secao;
        // Opened before the loop, so a section whose fields are all skipped still appears with its
        // header.
        txt.abrir(secao);
        for (const CampoIni<T>& f : campos) {
            // A field is left out when its table marks it as not written or its condition fails
            // for this object; a field without a condition passes.
            if (!f.escrito() || (f.condicao && !f.condicao(o)))
                continue;
            // The caption goes in just before its key, and only in a documented file.
            if (w.Documentar && f.legenda)
                txt.comentario(secao, QString::fromUtf8(f.legenda));
            // Escaping comes last, on the finished text, so the field functions return plain
            // values.
            txt.valor(secao, f.chaveTexto(), escaparIni(f.escrever(o, ctx)));
        }
    }
    // The documentation line of an optional section (written even when the section stays empty), and
    // whether it is written.
    bool opcional(const QString& secao, const char* assunto, bool condicao) {
        // Written before the answer is known, so in a documented file the section exists even if
        // false is returned. Calling this function is thus more than a test, and the place of the
        // call fixes the place of the section.
        if (w.Documentar)
            txt.comentario(secao,
                           QStringLiteral("Seção Opcional que contem dados ") + QString::fromUtf8(assunto));
        return condicao || w.GerarSecaoOpcional;
    }
    void indice(const QString& grupo, int digitos, int maximo) {
        if (!w.Documentar)
            return;
        // The note goes into the first section of the group and creates it: with an empty list a
        // documented file still shows Itens001, with a range of 001 to 999 and 3 digits.
        txt.comentario(grupo + num(1, digitos),
                       QStringLiteral("O Indice varia de %1 até %2, deve ser informado com "
                                      "%3 digito(s).")
                           .arg(num(1, digitos), num(maximo, digitos))
                           .arg(digitos));
    }
    // T is the item class, taken from what New() of the list returns, so a field table of another
    // class does not compile. maximo is used only in the documentation line; the loop writes the
    // items the list holds, numbered from 1.
    template <class L, class T = std::remove_pointer_t<decltype(std::declval<L&>().New())>>
    void lista(const L& l, const char* grupo, int digitos, int maximo, const Campos<T>& campos) {
        const QString g = QString::fromLatin1(grupo);
        indice(g, digitos, maximo);
        for (int i = 0; i < l.Count(); ++i)
            gravar(g + num(i + 1, digitos), *l[i], campos);
    }

    void identificacaoNFSe(bool rps);
    void rps();
    void nfseCancelamento();
    void comuns();
    void ibscbsDps();
    void ibscbsNfse();
    bool temIbscbs() const;

    TNFSeIniWriter& w;
    const TNFSe& n;
    Contexto ctx;
    TextoIni txt;
};

// Decides whether the tax-reform sections appear at all. GerarSecaoOpcional has no say here:
// without declared data they stay out even when optional sections are forced. The condition is the
// one of TIBSCBSDPS::Informado and has to follow it.
bool Escritor::temIbscbs() const {
    const TIBSCBSDPS& g = n.IBSCBS;
    return !g.dest.xNome.isEmpty() || !g.imovel.cCIB.isEmpty() || !g.imovel.ender.CEP.isEmpty() ||
           !g.imovel.ender.endExt.cEndPost.isEmpty() || g.valores.trib.gIBSCBS.CST != TCSTIBSCBS::cstNenhum;
}

void Escritor::identificacaoNFSe(bool rps) {
    const QString s = QStringLiteral("IdentificacaoNFSe");
    // Comes first, so the kind of document is the first key of the file.
    txt.valor(s, QStringLiteral("TipoXML"), rps ? QStringLiteral("RPS") : QStringLiteral("NFSE"));
    if (!rps)
        gravar(s, n, camposIdentificacaoNFSe());
    else
        w.LSecao = s;
}

void Escritor::nfseCancelamento() {
    const QString s = QStringLiteral("NFSeCancelamento");
    // A valid date or a reason that is not blank is enough.
    if (opcional(s, "da NFSe Cancelamento.",
                 n.NfseCancelamento.DataHora.isValid() || !n.MotivoCancelamento.trimmed().isEmpty()))
        gravar(s, n, camposNFSeCancelamento());
}

// Sections 5 to 33, shared by both forms.
void Escritor::comuns() {
    // The order of the calls in this method is the order of the sections in the file, so moving a
    // block moves its section.
    gravar(QStringLiteral("IdentificacaoRps"), n, camposIdentificacaoRps());
    if (opcional(QStringLiteral("NFSeSubstituicao"), "da NFSe Substituição.",
                 !n.subst.chSubstda.trimmed().isEmpty()))
        gravar(QStringLiteral("NFSeSubstituicao"), n, camposNFSeSubstituicao());
    if (opcional(QStringLiteral("RpsSubstituido"), "do RPS/DPS Substituido.",
                 !n.RpsSubstituido.Numero.isEmpty()))
        gravar(QStringLiteral("RpsSubstituido"), n, camposRpsSubstituido());
    gravar(QStringLiteral("Prestador"), n, camposPrestador());
    if (opcional(QStringLiteral("Tomador"), "do Tomador.", !n.Tomador.IdentificacaoTomador.CpfCnpj.isEmpty()))
        gravar(QStringLiteral("Tomador"), n, camposTomador());
    if (opcional(QStringLiteral("Intermediario"), "do Intermediário.",
                 !n.Intermediario.Identificacao.CpfCnpj.isEmpty()))
        gravar(QStringLiteral("Intermediario"), n, camposIntermediario());
    if (opcional(QStringLiteral("ComercioExterior"), "do Comercio Exterior.",
                 n.Servico.comExt.tpMoeda != 0 || n.Servico.comExt.vServMoeda > 0))
        gravar(QStringLiteral("ComercioExterior"), n, camposComercioExterior());
    const TDadosConstrucaoCivil& cc = n.ConstrucaoCivil;
    if (opcional(QStringLiteral("ConstrucaoCivil"), "da Construção Civil.",
                 !cc.CodigoObra.isEmpty() || !cc.nCei.isEmpty() || !cc.Endereco.CEP.isEmpty())) {
        gravar(QStringLiteral("ConstrucaoCivil"), n, camposConstrucaoCivil());
        // The address keys join the section just written, because the text is looked up by section
        // name. They are left out when both street and CEP are empty, unless optional sections are
        // forced.
        if (!cc.Endereco.Endereco.isEmpty() || !cc.Endereco.CEP.isEmpty() || w.GerarSecaoOpcional)
            gravar(QStringLiteral("ConstrucaoCivil"), n, camposConstrucaoCivilEndereco());
    }
    const TEvento& ev = n.Servico.Evento;
    if (opcional(QStringLiteral("Evento"), "do Evento.",
                 !ev.xNome.isEmpty() || ev.dtIni.isValid() || ev.dtFim.isValid()))
        gravar(QStringLiteral("Evento"), n, camposEvento());
    const TinfoCompl& ic = n.Servico.infoCompl;
    if (opcional(QStringLiteral("InformacoesComplementares"), "de Informações Complementares.",
                 !ic.idDocTec.isEmpty() || !ic.docRef.isEmpty() || !ic.xInfComp.isEmpty()))
        gravar(QStringLiteral("InformacoesComplementares"), n, camposInformacoesComplementares());
    lista(ic.gItemPed, "gItemPed", 2, 99, camposgItemPed());

    // Both notes are written before the loop, so a documented file has the two first sections,
    // deduction and supplier, even without items.
    indice(QStringLiteral("DocumentosDeducoes"), 4, 1000);
    indice(QStringLiteral("DocumentosDeducoesFornecedor"), 4, 1000);
    const TDocDeducaoCollection& dd = n.Servico.Valores.DocDeducao;
    for (int i = 0; i < dd.Count(); ++i) {
        // One index serves the deduction and its supplier: the third deduction is
        // DocumentosDeducoes0003 and its supplier DocumentosDeducoesFornecedor0003. A deduction
        // without a supplier document skips that section, so the supplier numbers may have gaps
        // and the number is what ties the pair.
        const QString idx = num(i + 1, 4);
        gravar(QStringLiteral("DocumentosDeducoes") + idx, *dd[i], camposDocumentosDeducoes());
        if (!dd[i]->fornec.Identificacao.CpfCnpj.isEmpty())
            gravar(QStringLiteral("DocumentosDeducoesFornecedor") + idx, dd[i]->fornec,
                   camposDocumentosDeducoesFornecedor());
    }

    const TtribMun& tm = n.Servico.Valores.tribMun;
    // Only values above zero count, so a zero rate alone does not bring the section.
    if (opcional(QStringLiteral("tribMun"), "de Tributação Municipal.",
                 tm.pAliq > 0 || tm.pRedBCBM > 0 || tm.vRedBCBM > 0 || tm.cPaisResult > 0))
        gravar(QStringLiteral("tribMun"), n, campostribMun());
    const TtribFed& tf = n.Servico.Valores.tribFed;
    if (opcional(QStringLiteral("tribFederal"), "de Tributação Federal.",
                 tf.CST != TCST::cstVazio || tf.pAliqPis > 0 || tf.pAliqCofins > 0 || tf.vRetIRRF > 0 ||
                     tf.vRetCP > 0))
        gravar(QStringLiteral("tribFederal"), n, campostribFederal());
    // Written without a condition, unlike the two tax sections before it.
    gravar(QStringLiteral("totTrib"), n, campostotTrib());

    lista(n.Servico.ItemServico, "Itens", 3, 999, camposItens());
    lista(n.Servico.Deducao, "Deducoes", 3, 999, camposDeducoes());

    const TLocacao& lo = n.Servico.Locacao;
    if (opcional(QStringLiteral("LocacaoSubLocacao"), "da Locação SubLocação.",
                 !lo.extensao.isEmpty() || lo.nPostes > 0))
        gravar(QStringLiteral("LocacaoSubLocacao"), n, camposLocacaoSubLocacao());
    // Tested directly and not through opcional, so this section gets no documentation line.
    if (!n.Servico.ExplRod.placa.isEmpty() || w.GerarSecaoOpcional)
        gravar(QStringLiteral("Rodoviaria"), n, camposRodoviaria());
    lista(n.Quartos, "Quartos", 3, 999, camposQuartos());
    lista(n.Despesa, "Despesas", 3, 999, camposDespesas());
    // Width 1: the sections are Genericos1, Genericos2 and so on, without padding; the e-mail list
    // below does the same.
    lista(n.Genericos, "Genericos", 1, 9, camposGenericos());
    lista(n.Servico.Imposto, "Impostos", 3, 999, camposImpostos());
    lista(n.email, "Email", 1, 9, camposEmail());
    if (opcional(QStringLiteral("Transportadora"), "da Transportadora.",
                 !n.Transportadora.xCpfCnpjTrans.trimmed().isEmpty()))
        gravar(QStringLiteral("Transportadora"), n, camposTransportadora());
    if (opcional(QStringLiteral("CondicaoPagamento"), "da Condição de Pagamento.",
                 n.CondicaoPagamento.QtdParcela > 0)) {
        gravar(QStringLiteral("CondicaoPagamento"), n, camposCondicaoPagamento());
        // The due date is added to the same section only when valid, so that an unset date is not
        // written unless optional sections are forced.
        if (n.CondicaoPagamento.DataVencimento.isValid() || w.GerarSecaoOpcional)
            gravar(QStringLiteral("CondicaoPagamento"), n, camposCondicaoPagamentoVencimento());
    }
    // Outside the condition above: the instalments depend on their own list, not on QtdParcela.
    lista(n.CondicaoPagamento.Parcelas, "Parcelas", 2, 99, camposParcelas());
    // With items the service data travels in the Itens sections.
    if (n.Servico.ItemServico.Count() == 0) {
        gravar(QStringLiteral("Servico"), n, camposServico());
        gravar(QStringLiteral("Valores"), n, camposValores());
    }
}

void Escritor::ibscbsDps() {
    const TIBSCBSDPS& g = n.IBSCBS;
    // From here on gravar receives the group itself instead of the note, so the field table must
    // be the one for the type of that group.
    gravar(QStringLiteral("IBSCBSDPS"), g, camposIBSCBSDPS());
    lista(g.gRefNFSe, "gRefNFSe", 2, 99, camposgRefNFSe());
    // The section asks for a document, CNPJCPF or NIF, whereas temIbscbs asks for the name; a
    // recipient with a name alone lets this method run but does not bring its section.
    if (opcional(QStringLiteral("Destinatario"), "do Destinatário.",
                 !g.dest.CNPJCPF.isEmpty() || !g.dest.NIF.isEmpty()))
        gravar(QStringLiteral("Destinatario"), g.dest, camposDestinatario());
    if (opcional(QStringLiteral("Imovel"), "do Imovel.",
                 !g.imovel.inscImobFisc.isEmpty() || !g.imovel.cCIB.isEmpty()))
        gravar(QStringLiteral("Imovel"), g.imovel, camposImovel());
    lista(g.valores.gReeRepRes.documentos, "Documentos", 4, 1000, camposDocumentos());
    gravar(QStringLiteral("gIBSCBS"), g.valores.trib.gIBSCBS, camposgIBSCBS());
    gravar(QStringLiteral("gTribRegular"), g.valores.trib.gIBSCBS.gTribRegular, camposgTribRegular());
    gravar(QStringLiteral("gDif"), g.valores.trib.gIBSCBS.gDif, camposgDif());
}

void Escritor::ibscbsNfse() {
    // Read from infNFSe, the returned data, not from the n.IBSCBS used by ibscbsDps.
    const TIBSCBSNfse& g = n.infNFSe.IBSCBS;
    gravar(QStringLiteral("IBSCBSNFSE"), g, camposIBSCBSNFSE());
    gravar(QStringLiteral("IBSCBSValoresNFSE"), g.valores, camposIBSCBSValoresNFSE());
    gravar(QStringLiteral("TotCIBS"), g.totCIBS, camposTotCIBS());
    gravar(QStringLiteral("gTribRegularNFSe"), g.totCIBS.gTribRegular, camposgTribRegularNFSe());
    gravar(QStringLiteral("gTribCompraGov"), g.totCIBS.gTribCompraGov, camposgTribCompraGov());
    gravar(QStringLiteral("TotgIBS"), g.totCIBS.gIBS, camposTotgIBS());
    gravar(QStringLiteral("TotgCBS"), g.totCIBS.gCBS, camposTotgCBS());
}

QString Escritor::gerar() {
    // Any type other than txmlRPS takes the issued form, txmlEspelho included.
    const bool formaRps = n.tpXML == TtpXML::txmlRPS;
    identificacaoNFSe(formaRps);
    if (!formaRps) {
        gravar(QStringLiteral("Emitente"), n, camposEmitente());
        gravar(QStringLiteral("ValoresNFSe"), n, camposValoresNFSe());
        nfseCancelamento();
    }
    comuns();
    // The form is tested first, so for an RPS opcional is not called and leaves no documentation
    // line either.
    if (!formaRps &&
        opcional(QStringLiteral("OrgaoGerador"), "do Orgão Gerador.", !n.OrgaoGerador.Uf.trimmed().isEmpty()))
        gravar(QStringLiteral("OrgaoGerador"), n, camposOrgaoGerador());
    if (temIbscbs()) {
        ibscbsDps();
        // The returned groups depend on the declared ones too: a note with returned totals but no
        // declared data gets neither.
        if (!formaRps)
            ibscbsNfse();
    }
    // txt is not cleared, so an Escritor is good for one call.
    return txt.texto();
}

} // namespace nfse_ini_cpp

TNFSeIniWriter::TNFSeIniWriter(TNFSe& ANFSe, IRUVeNFSeXProvider& AOwner) : TNFSeWClass(AOwner) {
    // Keeps the address of the note, not a copy; the note has to outlive the writer.
    NFSe = &ANFSe;
}

QString TNFSeIniWriter::GerarArquivoIni() {
    return nfse_ini_cpp::Escritor(*this, *NFSe).gerar();
}

QString TNFSeWClass::GerarIni() {
    // Tested here because the writer takes a reference and the null pointer must not be
    // dereferenced on the next line.
    if (!NFSe)
        throw ERUVeNFSeException(QStringLiteral("Nenhuma NFS-e informada para gerar o INI."));
    // The work is done by a second writer, which does not take over the settings of this object by
    // itself; parameters and options are therefore handed on one by one before the call. An option
    // added later needs its line here.
    TNFSeIniWriter w(*NFSe, Provider());
    w.IniParams = IniParams;
    w.GerarSecaoOpcional = Opcoes().GerarTodasSecoes;
    w.Documentar = Opcoes().Documentar;
    return w.GerarArquivoIni();
}

} // namespace talvex::nfse
