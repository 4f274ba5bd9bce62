/*
 * Configures the CF-e SAT component in two phases and readies its receipt before printing. The
 * constructor links the component to its integrator, mail and receipts and installs callbacks that
 * read this object's fields. Preparar reads and checks the settings into locals, then appends
 * steps that copy them into the components in the order they were added. PrepararImpressaoSAT runs
 * later, on its own reader, and works on whichever receipt those steps linked.
 */
#include "host/familia_sat.h"

#include "components/ruve_pos_printer.h"
#include "fiscal/dfe/integrador.h"
#include "fiscal/sat/print/extrato_escpos.h"
#include "fiscal/sat/print/extrato_fortes.h"
#include "fiscal/sat/rede.h"
#include "fiscal/sat/sat.h"
#include "host/familia_mail.h"
#include "host/familia_pos_printer.h"
#include "host/leitor_componente.h"
#include "platform/base/text_utils.h"

#include <QDir>

namespace talvex::host {

namespace {

// The log and the library's default lie in the program's data folder and the system's search.
QString noDadosSAT(const QString& nome) {
    // Only a bare file name is moved: "RUVeSAT.log" becomes pastaDadosSAT() followed by that name,
    // while "logs/sat.log" and an empty name come back unchanged. No separator is inserted, so the
    // folder text has to end in one.
    return nome.isEmpty() || nome.contains(QLatin1Char('/')) ? nome : talvex::sat::pastaDadosSAT() + nome;
}

} // namespace

// The mail and printer components are passed on as raw pointers and stay owned by their families,
// so those families must be made first, as the rows in FamiliasRegistradas do.
FamiliaSAT::FamiliaSAT(FamiliaMail& mail, FamiliaPosPrinter& posPrinter)
    : RUVeIntegrador1(std::make_unique<TRUVeIntegrador>()), RUVeSAT1(std::make_unique<TRUVeSAT>()),
      RUVeSATExtratoESCPOS1(std::make_unique<TRUVeSATExtratoESCPOS>()),
      RUVeSATExtratoFortes1(std::make_unique<TRUVeSATExtratoFortes>()) {
    TRUVeSAT& s = *RUVeSAT1;
    s.SetIntegrador(RUVeIntegrador1.get());
    // The app message stays empty: each print names the app of the CF-e's own state.
    for (TRUVeSATExtratoClass* e : {static_cast<TRUVeSATExtratoClass*>(RUVeSATExtratoESCPOS1.get()),
                                    static_cast<TRUVeSATExtratoClass*>(RUVeSATExtratoFortes1.get())}) {
        // Both receipts get the same masks, so changing the linked receipt does not change how
        // numbers are printed.
        e->CasasDecimais().MaskqCom = QStringLiteral(",0.00");
        e->CasasDecimais().MaskvUnCom = QStringLiteral(",0.00");
        e->CasasDecimais().MaskAliquota = QStringLiteral(",0.00");
    }
    RUVeSATExtratoESCPOS1->SetPosPrinter(posPrinter.RUVePosPrinter1.get());
    // The ESC/POS receipt is the initial link; the last step of Preparar chooses again from
    // Printer/Tipo.
    s.SetExtrato(RUVeSATExtratoESCPOS1.get());
    s.SetMAIL(mail.RUVeMail1.get());
    // The callbacks read the fields at the moment of the request, so a new configuration takes
    // effect without installing them again. Before the first configuration both answers are empty.
    s.OnGetcodigoDeAtivacao = [this](QString& c) { c = m_codigoAtivacao; };
    s.OnGetsignAC = [this](QString& c) { c = m_assinatura; };
    s.OnGravarLog = [this](const QString& linha, bool& tratado) {
        // Each line replaces the one before; LogSAT is no history.
        LogSAT = linha;
        tratado = false; // the component writes it to its own file too
    };
}

FamiliaSAT::~FamiliaSAT() {
    // The receipts go before the component they are linked with.
    RUVeSATExtratoESCPOS1.reset();
    RUVeSATExtratoFortes1.reset();
}

// Everything read here goes into locals, and only the steps at the end change the components. A
// new setting needs the same split: read and check it above, assign it inside a step.
void FamiliaSAT::Preparar(LeitorComponente& r, const ContextoEmpresa& contexto, Passos& passos) {
    const QString sat = QStringLiteral("SAT"), rede = QStringLiteral("Rede");
    const QString c = contexto.Empresa.CNPJ;
    auto passo = [&passos](std::function<void()> f) { passos.push_back(std::move(f)); };

    // The software house's CNPJ: an installation setting, 14 digits, no built-in value.
    const QString swh = talvex::text::onlyDigits(r.texto(sat, QStringLiteral("CNPJSoftwareHouse")));
    // A text without a single digit is reduced to empty and therefore counts as not set, with no
    // failure reported.
    if (!swh.isEmpty() && swh.size() != 14)
        r.falha(QStringLiteral("CNPJ da software house (SAT/CNPJSoftwareHouse) deve ter 14 dígitos."));
    const bool imprimir = r.booleano(sat, QStringLiteral("ImprimirEmissao"), true);

    // Common steps: the issuer's CNPJ and tax regime.
    const int crt = r.inteiro(QStringLiteral("CRT"), QStringLiteral("Tributacao_") + c, 0);
    // The comparison is exact and case-sensitive. A missing key means EscPos, and any other text
    // selects the Fortes report.
    const bool escPos = r.texto(QStringLiteral("Printer"), QStringLiteral("Tipo"),
                                QStringLiteral("EscPos")) == QLatin1String("EscPos");

    const int modelo = r.ordinal(sat, QStringLiteral("Modelo"), 0, 4, int(RUVeSAT1->Modelo()));
    const QString arqLog = r.texto(sat, QStringLiteral("ArqLog"), QStringLiteral("RUVeSAT.log"));
    // A stored path such as "C:\SAT\sat.dll" is replaced by the default name below, while a name
    // or path with neither backslash nor colon is kept.
    QString nomeDLL = r.texto(sat, QStringLiteral("NomeDLL"), talvex::sat::NomeBibliotecaPadrao);
    // The Windows default of older files names no library of this system.
    if (nomeDLL.contains(QLatin1Char('\\')) || nomeDLL.contains(QLatin1Char(':')))
        nomeDLL = talvex::sat::NomeBibliotecaPadrao;
    const int caixa = r.inteiro(sat, QStringLiteral("NumeroCaixa"), 1);
    const int ambiente = r.ordinal(sat, QStringLiteral("Ambiente"), 1, 2, int(RUVeSAT1->Config().ide_tpAmb));
    // The step narrows this to quint16, where 65536 would wrap to 0, so the range is checked while
    // it is still an int.
    const int pagina = r.inteiro(sat, QStringLiteral("PaginaDeCodigo"), 0);
    if (pagina < 0 || pagina > 65535)
        r.falha(QStringLiteral("Página de código do SAT inválida: %1").arg(pagina));
    const QString versaoTxt = r.texto(sat, QStringLiteral("versaoDadosEnt"), QStringLiteral("0.07"));
    bool okVersao = false;
    const double versao = QString(versaoTxt).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&okVersao);
    if (!okVersao)
        r.falha(QStringLiteral("Versão dos dados do SAT inválida: %1").arg(versaoTxt));
    // The activation code and the network secrets are protected settings; a missing code is empty.
    const QString codigo = r.protegido(sat, QStringLiteral("CodigoAtivacao"));
    const QString assinatura = contexto.Empresa.AssinaturaSAT;
    // The company's RG field supplies the issuer's IE. Both registrations lose their punctuation
    // here.
    const QString ie = talvex::text::onlyDigits(contexto.Empresa.RG),
                  im = talvex::text::onlyDigits(contexto.Empresa.IM);

    // The network fallbacks are fixed values, not the component's current ones, and the step
    // replaces the whole structure. A key removed from the settings therefore returns to its
    // fallback instead of keeping its old value.
    talvex::sat::TRede n;
    n.tipoInter = talvex::sat::TTipoInterface(r.ordinal(rede, QStringLiteral("tipoInter"), 0, 2, 0));
    n.SSID = r.texto(rede, QStringLiteral("SSID"));
    n.seg = talvex::sat::TSegSemFio(r.ordinal(rede, QStringLiteral("seg"), 0, 6, 0));
    n.codigo = r.protegido(rede, QStringLiteral("codigo"));
    n.tipoLan = talvex::sat::TTipoLan(r.ordinal(rede, QStringLiteral("tipoLan"), 0, 3, 0));
    n.lanIP = r.texto(rede, QStringLiteral("lanIP"));
    n.lanMask = r.texto(rede, QStringLiteral("lanMask"));
    n.lanGW = r.texto(rede, QStringLiteral("lanGW"));
    n.lanDNS1 = r.texto(rede, QStringLiteral("lanDNS1"));
    n.lanDNS2 = r.texto(rede, QStringLiteral("lanDNS2"));
    n.usuario = r.texto(rede, QStringLiteral("usuario"));
    n.senha = r.protegido(rede, QStringLiteral("senha"));
    n.proxy = r.inteiro(rede, QStringLiteral("proxy"), 0);
    n.proxy_ip = r.texto(rede, QStringLiteral("proxy_ip"));
    n.proxy_porta = r.inteiro(rede, QStringLiteral("proxy_porta"), 0);
    n.proxy_user = r.texto(rede, QStringLiteral("proxy_user"));
    n.proxy_senha = r.protegido(rede, QStringLiteral("proxy_senha"));

    // The MF-e integrator: folders are the installation's (no default), "/" as delimiter.
    const QString integ = QStringLiteral("Integrador");
    const QString pastaInput = r.texto(integ, QStringLiteral("PastaInput")).trimmed();
    const QString pastaOutput = r.texto(integ, QStringLiteral("PastaOutput")).trimmed();
    const QString pastaBackup = r.texto(integ, QStringLiteral("PastaBackup")).trimmed();
    // Counted in seconds; 0 and 3600 are both still accepted.
    const int timeout = r.inteiro(integ, QStringLiteral("Timeout"), 30);
    if (timeout < 0 || timeout > 3600)
        r.falha(QStringLiteral("Tempo de espera do Integrador (Integrador/Timeout) inválido: %1 segundos.")
                    .arg(timeout));
    const QString chaveTeste = r.texto(integ, QStringLiteral("ChaveValidadorTeste")).trimmed();
    try {
        // A temporary integrator tries the key, so a refused one is reported now. Otherwise
        // SetChaveValidadorTeste would throw inside the step, after the folders and time-out had
        // already changed.
        TRUVeIntegrador().SetChaveValidadorTeste(chaveTeste);
    } catch (const ERUVeException& e) {
        r.falha(e.Message());
    }

    passo([this, swh, imprimir] {
        SwHCNPJ = swh;
        ImprimirAoEmitirCFE = imprimir;
    });
    passo([this, c, crt] {
        EmitCNPJ = c;
        // The stored regime counts from 0 and the code from 1: a stored 0, or a missing key, gives
        // "1" and a stored 2 gives "3".
        EmitCRT = QString::number(crt + 1);
    });
    // Copies all the locals, because they no longer exist when the step runs.
    passo([=, this] {
        TRUVeSAT& s = *RUVeSAT1;
        // Cleared first, so a warning from an earlier configuration does not outlive a model that
        // is now accepted.
        AvisoModelo.clear();
        TRUVeIntegrador& i = *RUVeIntegrador1;
        // The integrator is filled before SetModelo, so its folders are already in place when the
        // model is chosen.
        i.SetPastaInput(pastaInput);
        i.SetPastaOutput(pastaOutput);
        i.SetPastaBackup(pastaBackup);
        i.SetTimeout(timeout);
        i.SetChaveValidadorTeste(chaveTeste);
        try {
            // The integrator model needs both the input and the output folder; the backup folder
            // may be empty. Throwing here skips SetModelo, so the previous model stays, and the
            // handler below treats it like a refusal by SetModelo itself. Other exception types
            // still leave the step.
            if (TRUVeSATModelo(modelo) == TRUVeSATModelo::mfe_Integrador_XML &&
                (pastaInput.isEmpty() || pastaOutput.isEmpty()))
                throw ERUVeSATErro(
                    QStringLiteral("MF-e: informe as pastas de entrada e de saída do Integrador "
                                   "(Integrador/PastaInput e Integrador/PastaOutput) nas "
                                   "configurações."));
            s.SetModelo(TRUVeSATModelo(modelo));
        } catch (const ERUVeSATErro& e) {
            // A model that cannot work as set: said, and the other settings still apply.
            AvisoModelo = e.Message();
        }
        s.ArqLOG = noDadosSAT(arqLog);
        s.SetNomeDLL(nomeDLL);
        TRUVeSATConfig& cfg = s.Config();
        cfg.ide_numeroCaixa = caixa;
        cfg.ide_tpAmb = TRUVeTipoAmbiente(ambiente);
        cfg.ide_CNPJ = swh;
        cfg.emit_CNPJ = c;
        cfg.emit_IE = ie;
        cfg.emit_IM = im;
        cfg.emit_cRegTrib = TRegTrib::RTSimplesNacional;
        cfg.emit_cRegTribISSQN = TRegTribISSQN::RTISSMicroempresaMunicipal;
        cfg.emit_indRatISSQN = TindRatISSQN::irSim;
        cfg.SetPaginaDeCodigo(quint16(pagina));
        cfg.infCFe_versaoDadosEnt = versao;
        // Every authorised CF-e is kept where the sale screen looks for it: year and month in one level.
        TRUVeSATConfigArquivos& a = s.ConfigArquivos();
        a.SalvarCFe = true;
        a.SalvarCFeCanc = true;
        a.SepararPorCNPJ = false;
        a.SepararPorModelo = false;
        a.SepararPorAno = false;
        a.SetSepararPorMes(true);
        // The folder names are appended directly to pastaDadosSAT(), as in noDadosSAT.
        a.SetPastaCFeVenda(talvex::sat::pastaDadosSAT() + QStringLiteral("Vendas"));
        a.SetPastaCFeCancelamento(talvex::sat::pastaDadosSAT() + QStringLiteral("Cancelamentos"));
        a.SetPastaEnvio(talvex::sat::pastaDadosSAT() + QStringLiteral("Enviado"));
        // Both receipts stay alive; only the link changes. PrepararImpressaoSAT later compares
        // this pointer to know which options to read.
        s.SetExtrato(escPos ? static_cast<TRUVeSATExtratoClass*>(RUVeSATExtratoESCPOS1.get())
                            : static_cast<TRUVeSATExtratoClass*>(RUVeSATExtratoFortes1.get()));
        // From here the callbacks set in the constructor answer with the new code and signature.
        m_codigoAtivacao = codigo;
        m_assinatura = assinatura;
        s.Rede() = n;
    });
}

// Call it after the configuration steps, since the linked receipt decides which sections are read.
void FamiliaSAT::PrepararImpressaoSAT(TCustomIniFile& ini) {
    TRUVeSATExtratoClass* extrato = RUVeSAT1->Extrato();
    if (!extrato)
        return; // printing says that no receipt is linked
    // This reader is local, so this method has to call conferir itself; Preparar leaves that to
    // the owner of its reader.
    LeitorComponente r(ini);
    const QString printer = QStringLiteral("Printer"), fortes = QStringLiteral("Fortes");
    // The shared options are read before the branches so that the conferir in each branch covers
    // them too.
    const bool logoLateral = r.booleano(printer, QStringLiteral("LogoLateral"), false);
    const bool qrLateral = r.booleano(printer, QStringLiteral("QRCodeLateral"), false);
    const bool umaLinha = r.booleano(printer, QStringLiteral("ImprimirItemUmaLinha"), false);
    const bool descAcres = r.booleano(printer, QStringLiteral("ImprimeDescAcres"), false);
    if (extrato == RUVeSATExtratoESCPOS1.get()) {
        TRUVeSATExtratoESCPOS& e = *RUVeSATExtratoESCPOS1;
        const bool chave =
            r.booleano(QStringLiteral("EscPos"), QStringLiteral("ImprimirChaveUmaLinha"), false);
        // Must stay after the last read and before the first assignment, or a bad setting could
        // leave the receipt half changed.
        r.conferir();
        // The constructor linked the printer owned by FamiliaPosPrinter, so this deactivates it
        // for its other users as well.
        if (TRUVePosPrinter* p = e.PosPrinter())
            p->Desativar();
        e.ImprimeQRCode = true;
        // Turning the option off selects rAuto, which is not a firm no.
        e.ImprimeChaveEmUmaLinha = chave ? TAutoSimNao::rSim : TAutoSimNao::rAuto;
    } else if (extrato == RUVeSATExtratoFortes1.get()) {
        TRUVeSATExtratoFortes& e = *RUVeSATExtratoFortes1;
        // Missing sizes keep what the report currently has, including values set by an earlier
        // call.
        const int largura = r.inteiro(fortes, QStringLiteral("Largura"), e.LarguraBobina);
        const int topo = r.inteiro(fortes, QStringLiteral("MargemTopo"), int(e.MargemSuperior));
        const int fundo = r.inteiro(fortes, QStringLiteral("MargemFundo"), int(e.MargemInferior));
        const int esquerda = r.inteiro(fortes, QStringLiteral("MargemEsquerda"), int(e.MargemEsquerda));
        const int direita = r.inteiro(fortes, QStringLiteral("MargemDireita"), int(e.MargemDireita));
        const bool preview = r.booleano(fortes, QStringLiteral("Preview"), true);
        const QString impressora = r.texto(printer, QStringLiteral("Name"));
        r.conferir();
        e.LarguraBobina = largura;
        e.MargemSuperior = topo;
        e.MargemInferior = fundo;
        e.MargemEsquerda = esquerda;
        e.MargemDireita = direita;
        e.MostraPreview = preview;
        // Without a name the report keeps the printer it already had.
        if (!impressora.isEmpty())
            e.Impressora = impressora;
    } else {
        // A receipt that is neither of the two gets only the shared options, still checked first.
        r.conferir();
    }
    // Written through the base class, so one set of assignments serves every kind of receipt.
    extrato->ImprimeLogoLateral = logoLateral;
    extrato->ImprimeQRCodeLateral = qrLateral;
    extrato->ImprimeEmUmaLinha = umaLinha;
    extrato->ImprimeDescAcrescItem = descAcres;
}

} // namespace talvex::host
