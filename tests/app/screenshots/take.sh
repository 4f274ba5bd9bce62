#!/usr/bin/env bash
# Screenshots of the login window and, after logging in as the demo administrator, of the main window, on a
# virtual X display (Xvfb, and ImageMagick's import or else xwd, which are not dependencies of the program).
#   bash tests/app/screenshots/take.sh OUTPUT_FOLDER
# Uses a fresh demo installation under OUTPUT_FOLDER/data, so that scripts/run prints the administrator's
# login; the password is only kept in a shell variable while it is typed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
out=$(mkdir -p "$1" && cd "$1" && pwd)
build=${BUILD_DIR:-$root/build}
# scripts/run builds the program in the same tree, keeping the tree's own build type (the test executables
# below are its, one per layer: the business layer's holds the screens' tests).
export BUILD_DIR=$build
if [ -z "${BUILD_TYPE:-}" ] && [ -f "$build/CMakeCache.txt" ]; then
  BUILD_TYPE=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
  export BUILD_TYPE
fi
gcc -o "$out/xtype" "$here/xtype.c" -lX11 "$(ls /usr/lib/*/libXtst.so.6 | head -n 1)"

# The whole display as a PNG: import where ImageMagick is installed, else an X dump turned into a PNG.
grab() {
  if command -v import >/dev/null; then
    import -window root "$1"
  else
    xwd -root -silent -display "$DISPLAY" > "$1.xwd" && python3 "$here/xwd2png.py" "$1.xwd" "$1" && rm -f "$1.xwd"
  fi
}

export XDG_DATA_HOME=$out/data
Xvfb :77 -screen 0 1366x768x24 >/dev/null 2>&1 &
xvfb=$!
cleanup() {
  [ -n "${run_pid:-}" ] && kill "$run_pid" 2>/dev/null || true
  "$root/scripts/test-db" stop "$XDG_DATA_HOME/talvex/pg" >/dev/null 2>&1 || true
  kill "$xvfb" 2>/dev/null || true
  # put back the configuration of the regular local installation
  if [ -f "$out/talvex.ini.saved" ]; then mv "$out/talvex.ini.saved" "$build/app/talvex.ini"; else rm -f "$build/app/talvex.ini"; fi
}
trap cleanup EXIT
export DISPLAY=:77 QT_QPA_PLATFORM=xcb
[ -f "$build/app/talvex.ini" ] && mv "$build/app/talvex.ini" "$out/talvex.ini.saved" # written again for this installation

coproc RUN { "$root/scripts/run" 2>&1; }
run_pid=$RUN_PID
pw=
while IFS= read -r -t 900 line <&"${RUN[0]}"; do
  case $line in *"user: administrador"*"password:"*) pw=${line##*password: }; break ;; esac
done
[ -n "$pw" ] || { echo "no administrator login printed (use an empty output folder)" >&2; exit 1; }
exec 3<&"${RUN[0]}"
cat <&3 >/dev/null & # keep the program's output flowing
sleep 12 # the login window shows late on a busy machine
grab "$out/login.png"
# Click into the user box (activates the window without a window manager), type the login, Enter.
"$out/xtype" PTR 585 99 CLICK administrador TAB "$pw" RET
unset pw
sleep 5
grab "$out/principal.png"
# The side menu scrolled to its end (page steps in the scroll bar's trough), where the fiscal entries are.
for _ in 1 2 3 4 5 6; do "$out/xtype" PTR 199 740 CLICK; done
sleep 1
shots="$out/login.png $out/principal.png"
# The fiscal tables and the invoice parameters, each opened from its menu button as a tab.
for tela in "187 cfop" "227 ncm" "347 ibscbs" "387 nbs" "599 usuarios" "639 param_nf"; do
  set -- $tela
  "$out/xtype" PTR 96 "$1" CLICK
  sleep 2
  grab "$out/$2.png"
  shots="$shots $out/$2.png"
done
# The users screen's edit page: its tab, then the page "Cadastro".
"$out/xtype" PTR 726 16 CLICK
sleep 1
"$out/xtype" PTR 334 53 CLICK
sleep 1
grab "$out/usuarios_cadastro.png"
shots="$shots $out/usuarios_cadastro.png"
# The company register's "Dados Cadastrais", "Fiscal"/"NFe" and "Fiscal"/"Mini Impressora" pages, the
# product register's "Consulta" with rows and "Cadastro", and the people register's "Consulta" with rows and
# "Cadastro", drawn by their screen tests on a private test cluster (the demo login is not a superuser, and the
# pages are the same offscreen).
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=offscreen "$build/tests/tests_business" \
    --gtest_filter='*SettingsPages*:*TestPrinterOfEachGroup*:ProdutoTelaTest.StockColours*:FrmPessoaTest.RecordMessagesAndFocus:EstoqueLocalidadeTest.TheRegisterInsertsARowThroughTheLocationDialog:BalancaTest.TheWholeListGoesToTheFilesOfEachBuiltModel' \
    >/dev/null
)
shots="$shots $out/empresa_dados.png $out/empresa_fiscal_nfe.png $out/empresa_mini_impressora.png"
shots="$shots $out/produto_consulta.png $out/produto_cadastro.png $out/pessoa_consulta.png $out/pessoa_cadastro.png"
# The product register's "Estoque Localidade" and the scale export "Balança", drawn by their screen tests.
shots="$shots $out/estoque_localidade.png $out/balanca.png"
# The finance registers' "Formas Pagamento" page and an account's "Cadastro" page, and "Cobrança Bancária"
# with an account chosen and its titles included, drawn by their screen tests.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=offscreen "$build/tests/tests_business" \
    --gtest_filter='*AccountListKeeps*:*ScreenFillsTheGrid*' >/dev/null
)
shots="$shots $out/financeiro_formas.png $out/financeiro_conta.png $out/cobranca_bancaria.png"
# "Cobrança Bancária" after a return file was read, and the "Boleto e-mail" form, drawn by their tests.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=offscreen "$build/tests/tests_business" \
    --gtest_filter='*ScreenShowsTheReturnRead*:*FormShowsTheSettingsAndTheFirst*' >/dev/null
)
shots="$shots $out/cobranca_retorno.png $out/boleto_email.png"
# "Cobrança Bancária" after a transmission through the bank's API with one rejected title, and the WhatsApp
# send dialog of a slip, drawn by their tests.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=offscreen "$build/tests/tests_business" \
    --gtest_filter='*ScreenTransmitsAndShowsTheRejection*:*ConfirmedSendRecordsTheDate*' >/dev/null
)
shots="$shots $out/cobranca_api.png $out/whatsapp_boleto.png"
# "Caixa", "Contas" and "Fluxo de Caixa PRC" with a session, an account and a plan, drawn by their tests.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=offscreen "$build/tests/tests_business" \
    --gtest_filter='*ReceiptPrinterReport*:*FollowsTheGroup*:*ActualAgainstPlan*' >/dev/null
)
shots="$shots $out/caixa.png $out/contas.png $out/fluxo_caixa_prc.png"
# "Recebimentos": its "Consulta" page with rows and totals and its "Detalhes" page, drawn by their tests.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=offscreen "$build/tests/tests_business" \
    --gtest_filter='RecebimentosTest.ScreenSearches*:RecebimentosTest.DetailPage*' >/dev/null
)
shots="$shots $out/recebimentos_consulta.png $out/recebimentos_detalhes.png"
# "Recebimento": the settling dialog over three instalments, drawn by its test.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=offscreen "$build/tests/tests_business" \
    --gtest_filter='QuitarReceberTest.DialogKeepsItsWork*' >/dev/null
)
shots="$shots $out/recebimento.png"
# The home page with its services on loopback (drawn on the virtual display) and "Backup".
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=xcb "$build/tests/tests_business" \
    --gtest_filter='HomeTest.TheRealPageShowsTheTexts:BackupTest.EachCompanyKeepsItsOwnFolders' >/dev/null
)
shots="$shots $out/inicio.png $out/backup.png"
# The supplier register with a supplier and the customer picker with its list, drawn by their tests.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=offscreen "$build/tests/tests_business" \
    --gtest_filter='FornecedorTest.ScreenGoesToACode*:SelecaoTest.CustomerPickerLists*' >/dev/null
)
shots="$shots $out/fornecedor_cadastro.png $out/escolha_cliente.png"
# "Movimento de Saídas" with a sale of two items, and its "Impostos" page, drawn by its test on the display.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=xcb "$build/tests/tests_business" \
    --gtest_filter='VendaTest.TotalFollowsEveryChange*' >/dev/null
)
shots="$shots $out/venda_itens.png $out/venda_impostos.png"
# "Pagamento" and the two cheque dialogs ("Pagamentos - Cadastro de Cheque", "Recebimentos - Cadastro de
# Cheque") with a cheque typed, drawn by their tests.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=offscreen "$build/tests/tests_business" \
    --gtest_filter='QuitarPagarTest.DialogKeepsItsWork*:ChequesTest.DialogsSaveWhatIsTyped' >/dev/null
)
shots="$shots $out/pagamento.png $out/cheques_pagamento.png $out/cheques_recebimento.png"
# "Pagamentos": its "Consulta" page with rows and totals and its "Cadastro" page with a payable typed, drawn by
# their test.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=offscreen "$build/tests/tests_business" \
    --gtest_filter='PagamentosTest.ScreenColours*' >/dev/null
)
shots="$shots $out/pagamentos_consulta.png $out/pagamentos_cadastro.png"
# "Movimento de Saídas" on its "Parcelas" page with a sale split in three, drawn by its test.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=offscreen "$build/tests/tests_business" \
    --gtest_filter='ParcelasVendaTest.TheSaleScreenSplitsOnF10*' >/dev/null
)
shots="$shots $out/venda_parcelas.png"
# "REstoque" with its groups and two of them selected, drawn by its test.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=offscreen "$build/tests/tests_business" \
    --gtest_filter='TelasRelatorioTest.StockScreenHandsItsChoices*' >/dev/null
)
shots="$shots $out/estoque_grupo.png"
# "IBPT" after a table import, "Manifestação do Destinatário" after a distribution and "Consulta de CNPJ" with
# an answer, drawn by their tests.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=offscreen "$build/tests/tests_business" \
    --gtest_filter='Codificacoes/IbptImportacao.*/Utf8ComBOM:ManifestacaoTest.Distribution*:ConsultaCNPJTest.ShowsTheAnswer*' >/dev/null
)
shots="$shots $out/ibpt.png $out/manifestacao.png $out/consulta_cnpj.png"
# "Mesas" with two tables and the first one's QR code, drawn by its test.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=offscreen "$build/tests/tests_business" \
    --gtest_filter='MesasTest.PrintoutCarries*' >/dev/null
)
shots="$shots $out/mesas.png"
# "Recebimentos": its "Cadastro" page with a stand-alone receivable saved; "Informe os Valores" with a receipt
# split typed; "Cheques - Recebimentos" with the received cheques listed; drawn by their tests.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=offscreen "$build/tests/tests_business" \
    --gtest_filter='RecAvulsoTest.TwoConnections*:IntegradoTest.ReceiptSplit*:ConsultaChequesTest.Imports*' >/dev/null
)
shots="$shots $out/receber_cadastro.png $out/informe_valores.png $out/cheques_recebimentos.png"
# "Saídas": the sales desk's "Consulta" tab with rows and their items, drawn by its test.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=offscreen "$build/tests/tests_business" \
    --gtest_filter='ConsVendaTest.DeskHandsTheSelection*' >/dev/null
)
shots="$shots $out/consvenda_consulta.png"
# "Importar Proposta Comercial" listing a quote and its items, drawn by its test.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=offscreen "$build/tests/tests_business" \
    --gtest_filter='ImportaOrcamentoTest.DialogLists*' >/dev/null
)
shots="$shots $out/importa_orcamento.png"
# "Saídas": the desk's "Nota Fiscal Eletrônica" tab after a sale was issued from it, drawn by its test (the
# demo installation cannot reach the loopback tax authority; the test issues against it).
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=offscreen "$build/tests/tests_business" \
    --gtest_filter='OperacoesNaEstradaTest.TheDesksFiscalTab*' >/dev/null
)
shots="$shots $out/consvenda_fiscal.png"
# "Nota Fiscal Eletrônica" of a purchase after its send was authorised, drawn by its test on the virtual
# display (the window has no menu entry: only the purchase document opens it).
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=xcb "$build/tests/tests_business" \
    --gtest_filter='NFeCompraTest.WindowTurnsItsButtonsOff*' >/dev/null
)
shots="$shots $out/frm_nfe.png"
# The preview window of a printout (letterhead, logo, item rows, page fields) with its save list, drawn by the
# printout frame's test on the virtual display.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=xcb "$build/tests/tests_business" \
    --gtest_filter='ImpressoTest.PreviewWindowShows*' >/dev/null
)
shots="$shots $out/impresso_preview.png"
# "Entradas": the desk's "Consulta" with rows, and the purchase's "Cadastro" with its "Produtos" and
# "Financeiro" pages, drawn by their screen test.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=offscreen "$build/tests/tests_business" \
    --gtest_filter='CompraTelaTest.TheDeskAndItsPagesFitTheLaptopDisplay' >/dev/null
)
shots="$shots $out/compra_consulta.png $out/compra_cadastro.png $out/compra_produtos.png $out/compra_financeiro.png"
# "Entradas" with a purchase as the operator enters it (six items, freight, discount, three instalments), on
# its items page and its "Financeiro" page, drawn by its screen test on the virtual display.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=xcb "$build/tests/tests_business" \
    --gtest_filter='CompraTelaTest.AFullPurchaseShowsItsItemsTotalsAndInstalments' >/dev/null
)
shots="$shots $out/entradas.png $out/entradas_financeiro.png"
# "Pedidos": the order desk with orders of each status and the order screen on one of them, drawn by its
# screen test on the virtual display.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=xcb "$build/tests/tests_business" \
    --gtest_filter='PedidoCompraTelaTest.TheDeskListsColoursAndFitsTheLaptopDisplay' >/dev/null
)
shots="$shots $out/pedidos_consulta.png $out/pedidos_cadastro.png"
# The purchase order as printed for its supplier and the ordered and remaining products by supplier, first
# pages of the PDFs their printout tests write.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=offscreen "$build/tests/tests_business" \
    --gtest_filter='RelPedidoCompraTest.TheOrderPrints*:RelItemPedidoCompraTest.Analytical*' >/dev/null
)
shots="$shots $out/pedido_compra_impresso.png $out/pedidos_produtos_impresso.png"
# "Produção": the "Cadastro" page with an order in production, its supplies reserved, drawn by its test.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=offscreen "$build/tests/tests_business" \
    --gtest_filter='ProducaoTest.TheScreenAsks*' >/dev/null
)
shots="$shots $out/producao_cadastro.png"
# "Movimento de Prestação de Serviços": an order with a vehicle, three product rows and two service rows, on
# its "Produtos" and "Serviços" pages, drawn by its screen test on the virtual display.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=xcb "$build/tests/tests_business" \
    --gtest_filter='TelaServicosTest.AnOrderTypedOnTheScreenIsSavedWithItsStock' >/dev/null
)
shots="$shots $out/prestserv_produtos.png $out/prestserv_servicos.png"
# Its "Financeiro" tab with three instalments generated from a 30/60/90 plan and one added by hand, drawn by
# the instalments' screen test.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=xcb "$build/tests/tests_business" \
    --gtest_filter='ParcelasOSTest.TheFinancialTabGeneratesOnTheDocument' >/dev/null
)
shots="$shots $out/prestserv_financeiro.png"
# The same document on an order's "Financeiro" page with its printouts ("O&rdem Serviço", "&Pedido...",
# "E-&mail" in the command row, their options at the foot), drawn by its printing test.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=xcb "$build/tests/tests_business" \
    --gtest_filter='DocumentoImpressaoTest.TheButtonsHandTheOrderOnScreen*' >/dev/null
)
shots="$shots $out/prestserv_impressao.png"
# "Serviços": the standard order list with the 30 orders of its test and their rows, "ServiçosL2" on a
# rental order with its returned units and "ServiçosL4" on an order's hour bank, drawn by their screen tests.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=xcb "$build/tests/tests_business" \
    --gtest_filter='TelaConsServicosTest.LeavingTheDocumentWhileInsertingOrEditing:TelaConsServicosTest.RentalList*:TelaConsServicosTest.HourBank*' \
    >/dev/null
)
shots="$shots $out/servicos_consulta.png $out/servicos_l2_cadastro.png $out/servicos_l4_banco_horas.png $out/servicos_l4_produtos.png"
# "Movimento de Prestação de Serviços" of layout 2: a rental order's "Renovação" page with two renewals and
# its "Financeiro" page with the instalments of its payment form and of the renewals, drawn by their test.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=xcb "$build/tests/tests_business" \
    --gtest_filter='RenovacaoTest.TheRentalScreensWorkTheirTabs' >/dev/null
)
shots="$shots $out/servicos_l2_renovacao.png $out/servicos_l2_financeiro.png"
# "Relatório de Vendas por Período" with its sellers and CFOPs listed, drawn by its screen test.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=offscreen "$build/tests/tests_business" \
    --gtest_filter='TelasRelatorioTest.SalesByPeriodHandsOverEveryChoice' >/dev/null
)
shots="$shots $out/vendas_periodo.png"

# "MDFe": the entry screen with a saved manifest, its emission dialog and the vehicle register, drawn by
# their screen test.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=offscreen "$build/tests/tests_business" \
    --gtest_filter='TelasTransporteTest.TelaDoManifestoCabeEmTelaDe1366x768' >/dev/null
)
shots="$shots $out/mdfe_cadastro.png $out/mdfe_emissao.png $out/veiculos.png"

# "CTe": the entry screen's "Cadastro" with an imported NF-e and a vehicle, and the emission dialog after an
# authorisation by the CT-e simulation, drawn by their screen tests.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=offscreen "$build/tests/tests_business" \
    --gtest_filter='TelasCteTest.ImportVehicleAndDeleteThroughTheEntryScreen:TelasCteTest.TheDialogSendsWithItsButtonsOffAndRefusesASecondSend' \
    >/dev/null
)
shots="$shots $out/cte_cadastro.png $out/cte_emissao.png"

# "E-mail" of a service order, "Autenticação OAuth2" and "Gerenciador de E-mail" with a workshop reminder,
# drawn by their tests against the loopback mail and OAuth2 simulations.
(
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=offscreen "$build/tests/tests_business" \
    --gtest_filter='EmailDocumentoTest.SettingTheSection*:EmailOAuthTest.ClearAuthToken*:EmailPessoaTest.ScreenShowsSuccess*' \
    >/dev/null
)
shots="$shots $out/email_documento.png $out/autenticacao_oauth2.png $out/gerenciador_email.png"

# "WhatsApp Status" waiting to be paired with its QR code, the "SMS" console on a modem emulator and
# "Agenda" with a month of appointments, drawn by their tests.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=offscreen "$build/tests/tests_business" \
    --gtest_filter='WhatsAppStatus.TelaComQrCode:SmsTest.ConsoleBandejas*:AgendaTest.TelaCores*' >/dev/null
)
shots="$shots $out/whatsapp_status.png $out/sms.png $out/agenda.png"

# The page receipt of three instalments in its preview window, drawn by its test on the virtual display.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=xcb "$build/tests/tests_business" \
    --gtest_filter='RecibosTest.ThePreviewShowsTheReceipt*' >/dev/null
)
shots="$shots $out/recibo_preview.png"
# "OrçamentosL2": the quote desk with today's quotes and its entry screen on an approved quote, drawn by their
# screen tests.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=offscreen "$build/tests/tests_business" \
    --gtest_filter='OrcamentoTelasTest.TheDeskOpensOnToday*:OrcamentoTelasTest.TheStatusDialogApproves*' >/dev/null
)
shots="$shots $out/orcamentos_l2_consulta.png $out/orcamentos_l2_cadastro.png"
# "Orçamentos": the older quote search with a workshop's quotes of each status, and its "Cadastro" on an
# approved quote with its vehicle, drawn by its screen test.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=offscreen "$build/tests/tests_business" \
    --gtest_filter='OrcTelaTest.TheSearchColoursItsRowsAndBothPagesFitTheLaptopDisplay' >/dev/null
)
shots="$shots $out/orc_consulta.png $out/orc_cadastro.png"
# "Rotas" with a route's cities, "Veículos" on a vehicle's page (the delivery register) and the "Expedição"
# filters, drawn by their test.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=offscreen "$build/tests/tests_business" \
    --gtest_filter='EntregaTest.TheScreensFitTheDisplay*' >/dev/null
)
shots="$shots $out/rotas_consulta.png $out/rotas.png $out/veiculos_entrega_consulta.png $out/veiculos_entrega.png"
shots="$shots $out/expedicao.png"
# "Balanço" with its bar chart, the cash-flow filter screen and the MDF-e emission dialog after a send to the
# loopback authority, drawn by their screen tests.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=offscreen "$build/tests/tests_business" \
    --gtest_filter='TelasRelatorioTest.BalanceShows*:TelasRelatorioTest.CashFlowStarts*:TelaEnvioMdfeTest.*' >/dev/null
)
shots="$shots $out/balanco.png $out/fluxo_periodo.png $out/mdfe_emissao_enviado.png"
# The two filter forms of the cheque reports by period, "Relatório de Cheques por Período - Pagamentos" and
# "- Recebimentos", with a period, "NÃO PAGO", "COMPENSAÇÃO" and "N° CHEQUE" chosen, drawn by their test.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=offscreen "$build/tests/tests_business" \
    --gtest_filter='RelChPeriodoTest.FormsPrintTheirReportWithTheChoices' >/dev/null
)
shots="$shots $out/cheques_pagamentos_periodo.png $out/cheques_recebimentos_periodo.png"
# The company register's "SAT/NFCe" pages ("Ativação" with two status blocks) and a sale issued on F2 with its
# "SAT - CFe" group filled, drawn by their tests against the SAT emulator library.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=offscreen "$build/tests/tests_business" \
    --gtest_filter='PaginaSATTest.StatusOperacionalEmDoisBlocos:VendaCFeTest.TelaEmiteComF2' >/dev/null
)
shots="$shots $out/empresa_sat_geral.png $out/empresa_sat_rede.png $out/empresa_sat_impressao.png"
shots="$shots $out/empresa_sat_ativacao.png $out/venda_sat_cfe.png"
# "Relatórios Vendas / Saídas" on its "Vendedores" tab with the sellers listed, drawn by its screen test.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=offscreen "$build/tests/tests_business" \
    --gtest_filter='TelasVendedorTest.MenusDockTheirScreensInOrder' >/dev/null
)
shots="$shots $out/rel_vendas_vendedores.png"
# "Recebimentos" with instalments of service orders selected for the report kind "Ordem de serviço", and the
# rental service order it prints (its first page, with renewals, instalments and the promissory note), drawn
# by their tests.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=offscreen "$build/tests/tests_business" \
    --gtest_filter='RecebimentosTest.TheServiceOrderReport*:RelServLocacaoTest.ChosenInstalments*' >/dev/null
)
shots="$shots $out/recebimentos_ordem_servico.png $out/os_locacao.png"
# The main window at 1366x768 over a shop's rows (customers, products, sales, receivables, companies), and
# "Relatórios Financeiro" on its pages "Fluxo de Caixa" and "Pagamentos", drawn by their tests on the virtual
# display.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=xcb "$build/tests/tests_business" \
    --gtest_filter='TelasAbertasTest.ScreensAt1366x768WithAShopsRows:TelasAbertasTest.FinancialReportsMenuClosesOnlyItsOwnTab:FrmDeptoTest.MenuDocksTheSixFormsInOrder' \
    >/dev/null
)
shots="$shots $out/clientes.png $out/saidas.png $out/recebimentos.png $out/relatorios_financeiro.png"
shots="$shots $out/relatorios_financeiro_pagamentos.png"
# The customer-specific service order (an hourly rental with its composition) and the first two pages of a
# rental contract, drawn by their printout tests.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=offscreen "$build/tests/tests_business" \
    --gtest_filter='RelServTolmTest.ACompositionPrints*:RelServContratoTest.ClausesRunOverPages*' >/dev/null
)
shots="$shots $out/os_tolm.png $out/contrato_1.png $out/contrato_2.png"
# The main window at 1366x768 on the virtual display with the registers, "Saídas" (its "Cadastro" page is the
# sale screen inside its tab), the receivables and fourteen tabs, drawn by the main window's test.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=xcb "$build/tests/tests_business" \
    --gtest_filter='TelasAbertasTest.ScreensAt1366x768WithAShopsRows' >/dev/null
)
shots="$shots $out/clientes.png $out/clientes_cadastro.png $out/produtos.png $out/produtos_cadastro.png"
shots="$shots $out/saidas.png $out/saidas_cadastro.png $out/recebimentos.png $out/empresas.png"
shots="$shots $out/quatorze_abas.png"
# "Relatório Serviços": the period report's filters over March with two services marked, drawn by its screen test.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=xcb "$build/tests/tests_business" \
    --gtest_filter='PrestServPerTest.MarkedServicesAllFilter*' >/dev/null
)
shots="$shots $out/relatorio_servicos.png"
# "Atividades Serviços" on a saved activity, an order's "Nota Fiscal de Serviços" tab after its NFS-e was
# issued, and "ServiçosL4" with its "&Duplicar" button, drawn by their screen tests.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=xcb "$build/tests/tests_business" \
    --gtest_filter='AtividadesTest.TheScreenIncludes*:BotaoNFSeTest.*:AgrupamentoTest.TheListGroups*' >/dev/null
)
shots="$shots $out/serv_atividades.png $out/prestserv_nfse.png $out/servicos_l4_duplicar.png"
# The rental documents' output rows: layout 2 ("Relatório", print, e-mail, WhatsApp) on its "Financeiro" tab after
# an invoice, and layout 4 (order, invoice, contract, e-mail), drawn by their screen test.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=offscreen "$build/tests/tests_business" \
    --gtest_filter='FaturaTest.TheScreensButtonsTakeTheGridsMarks' >/dev/null
)
shots="$shots $out/os_locacao_saida.png $out/os_l4_saida.png"
# "ServiçosL3"'s document: an attendance of an animal found by its name, with its clinical history, drawn by
# its screen test on the virtual display.
(
  eval "$("$root/scripts/test-db" env "$out/test-db")"
  trap '"$root/scripts/test-db" stop "$out/test-db" >/dev/null 2>&1 || true' EXIT
  TALVEX_SCREENSHOTS=$out QT_QPA_PLATFORM=xcb "$build/tests/tests_business" \
    --gtest_filter='AtendimentoTest.AnAttendanceIsSavedWithItsHistoryAsTyped' >/dev/null
)
shots="$shots $out/prestserv3_atendimento.png"
echo "$shots"
