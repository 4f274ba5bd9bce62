// Reading the INI form. The text is split into sections and keys first and each value's escapes decoded
// after, so no value can make a section. The whole text is read once into a scratch note: a value of the
// wrong form or an unknown tax-reform code raises there, and the caller's note is only filled by a second,
// clean read.

#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/entrada_texto.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_ini_abrasf.h"
#include "fiscal/nfse/nfse_ini_campos.h"
#include "fiscal/nfse/nfse_provider.h"
#include "fiscal/nfse/nfse_reader.h"
#include "platform/base/ini_file.h"

#include <QHash>
#include <QRegularExpression>

namespace talvex::nfse {

using namespace talvex::nfse::ini;

namespace nfse_ini_leitura_cpp {

QString S(const char* s) {
    return QString::fromLatin1(s);
}

QString num(int n, int digitos) {
    return QString::number(n).rightJustified(digitos, QLatin1Char('0'));
}

// The IBGE code of a state's abbreviation (upper case); 0 for any other text.
int codigoUF(const QString& uf) {
    static const struct {
        const char* sigla;
        int codigo;
    } ufs[] = {{"RO", 11}, {"AC", 12}, {"AM", 13}, {"RR", 14}, {"PA", 15}, {"AP", 16}, {"TO", 17},
               {"MA", 21}, {"PI", 22}, {"CE", 23}, {"RN", 24}, {"PB", 25}, {"PE", 26}, {"AL", 27},
               {"SE", 28}, {"BA", 29}, {"MG", 31}, {"ES", 32}, {"RJ", 33}, {"SP", 35}, {"PR", 41},
               {"SC", 42}, {"RS", 43}, {"MS", 50}, {"MT", 51}, {"GO", 52}, {"DF", 53}};
    const QString u = uf.trimmed();
    for (const auto& e : ufs)
        if (u == QLatin1String(e.sigla))
            return e.codigo;
    return 0;
}

using Leitura = LeituraIni;

} // namespace nfse_ini_leitura_cpp

using namespace nfse_ini_leitura_cpp;

QString TNFSeRClass::TextoIniDeEntrada() const {
    const QString texto = QString::fromUtf8(Arquivo);
    // Text only: a name of a file is no INI text here, whatever the file holds.
    if (!talvex::dfe::pareceIni(texto))
        throw ERUVeNFSeException(talvex::dfe::kIniInvalida);
    if (!NFSe)
        throw ERUVeNFSeException(QStringLiteral("Nenhuma NFS-e informada para ler o INI."));
    return texto;
}

bool TNFSeRClass::LerIni() {
    IniLido ini(TextoIniDeEntrada());

    const QString tipo = lerValorIni(ini, S("IdentificacaoNFSe"), S("TipoXML"), QString()).trimmed();
    if (!tipo.isEmpty() && tipo.compare(QLatin1String("RPS"), Qt::CaseInsensitive) != 0)
        return LerIniNfse(ini);

    lerIniEmRascunho([&] { LerIniRps(ini); });
    return true;
}

void TNFSeRClass::lerIniEmRascunho(const std::function<void()>& ler) {
    // The scratch reading changes neither the note nor the provider's printing switch.
    TNFSe* destino = NFSe;
    TConfigGeral& g = Provider().GetConfigGeral();
    const bool imprimirLocal = g.ImprimirLocalPrestServ;
    TNFSe rascunho;
    NFSe = &rascunho;
    try {
        ler();
    } catch (...) {
        NFSe = destino;
        g.ImprimirLocalPrestServ = imprimirLocal;
        throw;
    }
    NFSe = destino;
    g.ImprimirLocalPrestServ = imprimirLocal;
    ler();
}

bool TNFSeRClass::LerIniAbrasf(unsigned familia) {
    IniLido ini(TextoIniDeEntrada());
    // The exact text only: "NFSe" or "nfse" are RPS texts to these families.
    const bool nfse =
        lerValorIni(ini, S("IdentificacaoNFSe"), S("TipoXML"), QString()).trimmed() == QLatin1String("NFSE");
    const auto ler = [&] {
        Leitura l{ini, {&Provider(), Provider().GetConfigGeral().QuebradeLinha}, {}};
        abrasf::Mantidos mantidos(l, *NFSe, abrasf::Familia(familia));
        FIniIdentificacaoNFSe = nfse;
        try {
            LerIniRps(ini);
        } catch (...) {
            FIniIdentificacaoNFSe = true;
            throw;
        }
        FIniIdentificacaoNFSe = true;
        mantidos.restaurar(*NFSe);
        abrasf::lerProprias(l, *NFSe, abrasf::Familia(familia));
        if (!l.erros.isEmpty())
            throw ERUVeNFSeException(l.erros.join(QLatin1Char('\n')));
    };
    lerIniEmRascunho(ler);
    tpXML = nfse ? RUVeNFSeXConversao::TtpXML::txmlNFSe : RUVeNFSeXConversao::TtpXML::txmlRPS;
    NFSe->tpXML = tpXML;
    return true;
}

bool TNFSeRClass::LerIniNfse(TCustomIniFile&) {
    return false;
}

void TNFSeRClass::fecharLeituraIni(const QStringList& erros) {
    if (FErrosIni)
        *FErrosIni += erros;
    else if (!erros.isEmpty())
        throw ERUVeNFSeException(erros.join(QLatin1Char('\n')));
}

bool TNFSeRClass::LerIniRps(TCustomIniFile& AINIRec) {
    TNFSe& n = *NFSe;
    TConfigGeral& g = Provider().GetConfigGeral();
    Leitura l{AINIRec, {&Provider(), g.QuebradeLinha}, {}};

    QString sec = S("IdentificacaoNFSe");
    if (FIniIdentificacaoNFSe && l.existe(sec)) {
        l.ler(sec, n, camposIdentificacaoNFSe());
        bool ok = false;
        const int numero = n.Numero.toInt(&ok);
        n.cNFSe = RUVeDFeUtil::GerarCodigoDFe(ok ? numero : 0);
    }

    sec = S("IdentificacaoRps");
    if (l.existe(sec)) {
        l.ler(sec, n, camposIdentificacaoRps());
        if (l.valor(sec, "DataEmissaoRps").trimmed().isEmpty())
            n.DataEmissaoRps = n.DataEmissao;
        // The writer's text carries the RPS date alone: the emission date is that one.
        else if (l.valor(sec, "DataEmissao").trimmed().isEmpty())
            n.DataEmissao = n.DataEmissaoRps;
    }

    sec = S("RpsSubstituido");
    if (l.existe(sec))
        l.ler(sec, n, camposRpsSubstituido());
    sec = S("NFSeCancelamento");
    if (l.existe(sec))
        l.ler(sec, n, camposNFSeCancelamento());

    sec = S("Prestador");
    if (l.existe(sec)) {
        l.ler(sec, n, camposPrestador());
        l.alternativa(sec, n, camposPrestador(), "CNPJCPF", "CNPJ", "");
        l.alternativa(sec, n, camposPrestador(), "RegimeEspTrib", "Regime", "0");
        // No state given is no state.
        n.Prestador.cUF = codigoUF(n.Prestador.Endereco.UF);
    }

    sec = S("Tomador");
    if (l.existe(sec)) {
        l.ler(sec, n, camposTomador());
        l.alternativa(sec, n, camposTomador(), "TipoPessoa", "Tipo", "1");
    }
    sec = S("Intermediario");
    if (l.existe(sec))
        l.ler(sec, n, camposIntermediario());
    sec = S("Transportadora");
    if (l.existe(sec))
        l.ler(sec, n, camposTransportadora());
    sec = S("ConstrucaoCivil");
    if (l.existe(sec)) {
        l.ler(sec, n, camposConstrucaoCivil());
        l.ler(sec, n, camposConstrucaoCivilEndereco());
    }

    sec = S("Servico");
    if (l.existe(sec)) {
        l.ler(sec, n, camposServico());
        g.ImprimirLocalPrestServ = !n.Servico.MunicipioPrestacaoServico.trimmed().isEmpty();
    }

    for (int i = 1;; ++i) {
        const QString s = S("Deducoes") + num(i, 3);
        if (!l.continua(s, "ValorDeduzir", true))
            break;
        TDeducaoCollectionItem& d = *n.Servico.Deducao.New();
        l.ler(s, d, camposDeducoes());
        l.alternativa(s, d, camposDeducoes(), "CNPJCPF", "CpfCnpjReferencia", "");
    }
    l.lista(n.Servico.Imposto, "Impostos", 3, "Valor", true, camposImpostos());
    l.lista(n.Despesa, "Despesas", 3, "vDesp", true, camposDespesas());
    for (int i = 1;; ++i) {
        const QString s = S("Genericos") + QString::number(i);
        if (!l.existe(s))
            break;
        l.ler(s, *n.Genericos.New(), camposGenericos());
    }
    l.lista(n.Quartos, "Quartos", 3, "CodigoInternoQuarto", true, camposQuartos());
    for (int i = 1;; ++i) {
        const QString s = S("Itens") + num(i, 3);
        if (!l.continua(s, "Descricao", false))
            break;
        TItemServicoCollectionItem& item = *n.Servico.ItemServico.New();
        l.ler(s, item, camposItens());
        // The service deduction of the same index also feeds the item's own deduction data.
        const QString d = S("Deducoes") + num(i, 3);
        if (l.existe(d))
            l.ler(d, item.DadosDeducao, camposDeducaoDoItem());
    }

    sec = S("Valores");
    if (l.existe(sec)) {
        l.ler(sec, n, camposValores());
        TValores& v = n.Servico.Valores;
        if (v.ValorTotalNotaFiscal == 0)
            v.ValorTotalNotaFiscal = v.ValorServicos - v.DescontoCondicionado - v.DescontoIncondicionado;
    }
    sec = S("ValoresNFSe");
    if (l.existe(sec))
        l.ler(sec, n, camposValoresNFSe());
    sec = S("CondicaoPagamento");
    if (l.existe(sec)) {
        l.ler(sec, n, camposCondicaoPagamento());
        l.ler(sec, n, camposCondicaoPagamentoVencimento());
    }
    sec = S("OrgaoGerador");
    if (l.existe(sec))
        l.ler(sec, n, camposOrgaoGerador());
    l.lista(n.CondicaoPagamento.Parcelas, "Parcelas", 2, "Parcela", false, camposParcelas());
    sec = S("ComercioExterior");
    if (l.existe(sec))
        l.ler(sec, n, camposComercioExterior());
    sec = S("Evento");
    if (l.existe(sec))
        l.ler(sec, n, camposEvento());

    sec = S("tribFederal");
    if (l.existe(sec)) {
        l.ler(sec, n, campostribFederal());
        TValores& v = n.Servico.Valores;
        bool ok = false;
        v.CSTPis = RUVeNFSeXConversao::StrToCSTPis(ok, l.valor(sec, "CST"));
        // The PIS/COFINS base of the federal group, not the general (ISS) base.
        v.BaseCalculoPisCofins = v.tribFed.vBCPisCofins;
        v.AliquotaPis = v.tribFed.pAliqPis;
        v.AliquotaCofins = v.tribFed.pAliqCofins;
    }
    sec = S("totTrib");
    if (l.existe(sec))
        l.ler(sec, n, campostotTrib());

    // The tax-reform steps (which a layout may replace) add their failures to this reading's.
    FErrosIni = &l.erros;
    try {
        LerIniIBSCBSDPS(AINIRec, n.IBSCBS);
        LerIniIBSCBSNFSe(AINIRec, n.infNFSe.IBSCBS);
    } catch (...) {
        FErrosIni = nullptr;
        throw;
    }
    FErrosIni = nullptr;

    if (!l.erros.isEmpty())
        throw ERUVeNFSeException(l.erros.join(QLatin1Char('\n')));
    return true;
}

void TNFSeRClass::LerIniIBSCBSDPS(TCustomIniFile& AINIRec, TIBSCBSDPS& IBSCBS) {
    Leitura l{AINIRec, {&Provider(), Provider().GetConfigGeral().QuebradeLinha}, {}};
    if (!l.existe(S("IBSCBSDPS")))
        return;
    l.ler(S("IBSCBSDPS"), IBSCBS, camposIBSCBSDPS());
    for (int i = 1;; ++i) {
        const QString s = S("gRefNFSe") + num(i, 2);
        const QString v = l.valor(s, "refNFSe", S("FIM"));
        if (v == QLatin1String("FIM"))
            break;
        IBSCBS.gRefNFSe.New()->refNFSe = v;
    }
    if (l.existe(S("Destinatario")))
        l.ler(S("Destinatario"), IBSCBS.dest, camposDestinatario());
    if (l.existe(S("Imovel")))
        l.ler(S("Imovel"), IBSCBS.imovel, camposImovel());
    fecharLeituraIni(l.erros);
    LerIniValoresIBSCBS(AINIRec, IBSCBS.valores);
}

void TNFSeRClass::LerIniValoresIBSCBS(TCustomIniFile& AINIRec, Tvalorestrib& Valores) {
    Leitura l{AINIRec, {&Provider(), Provider().GetConfigGeral().QuebradeLinha}, {}};
    for (int i = 1;; ++i) {
        const QString s = S("Documentos") + num(i, 4);
        const QString junto =
            l.valor(s, "chaveDFe") + l.valor(s, "nDocFiscal") + l.valor(s, "nDoc") + l.valor(s, "xNome");
        if (junto.isEmpty())
            break;
        l.ler(s, *Valores.gReeRepRes.documentos.New(), camposDocumentos());
    }
    if (l.existe(S("gIBSCBS"))) {
        TgIBSCBS& g = Valores.trib.gIBSCBS;
        l.ler(S("gIBSCBS"), g, camposgIBSCBS());
        if (l.existe(S("gTribRegular")))
            l.ler(S("gTribRegular"), g.gTribRegular, camposgTribRegular());
        if (l.existe(S("gDif")))
            l.ler(S("gDif"), g.gDif, camposgDif());
    }
    fecharLeituraIni(l.erros);
}

void TNFSeRClass::LerIniIBSCBSNFSe(TCustomIniFile& AINIRec, TIBSCBSNfse& IBSCBS) {
    Leitura l{AINIRec, {&Provider(), Provider().GetConfigGeral().QuebradeLinha}, {}};
    if (!l.existe(S("IBSCBSNFSE")))
        return;
    l.ler(S("IBSCBSNFSE"), IBSCBS, camposIBSCBSNFSE());
    if (l.existe(S("IBSCBSValoresNFSE")))
        l.ler(S("IBSCBSValoresNFSE"), IBSCBS.valores, camposIBSCBSValoresNFSE());
    if (l.existe(S("TotCIBS"))) {
        TtotCIBS& t = IBSCBS.totCIBS;
        l.ler(S("TotCIBS"), t, camposTotCIBS());
        if (l.existe(S("gTribRegularNFSe")))
            l.ler(S("gTribRegularNFSe"), t.gTribRegular, camposgTribRegularNFSe());
        if (l.existe(S("gTribCompraGov")))
            l.ler(S("gTribCompraGov"), t.gTribCompraGov, camposgTribCompraGov());
        if (l.existe(S("TotgIBS")))
            l.ler(S("TotgIBS"), t.gIBS, camposTotgIBS());
        if (l.existe(S("TotgCBS")))
            l.ler(S("TotgCBS"), t.gCBS, camposTotgCBS());
    }
    fecharLeituraIni(l.erros);
}

} // namespace talvex::nfse
