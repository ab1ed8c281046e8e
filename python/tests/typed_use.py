# A program that uses yvts as its stubs describe it, for the type checker
# alone (never run); each line marked "rejected" is a call it must report,
# with the error code given.
import yvts

picture: str | bytes = yvts.convert(["han-geul", "안녕하세요"])
shift_jis = yvts.convert(("-sjis", "han-geul"), b"")
result: yvts.Result = yvts.run(["-bogus"], "han-geul\n")
out, err, status = result
code: int = result.status + status
chart: str | bytes = yvts.chart(["-width=40"])
version: str = yvts.__version__
try:
    yvts.convert(["-bogus"])
except yvts.Error as error:
    message: str = error.message
    exit_status: int = error.status

yvts.convert("han-geul")  # rejected: arg-type
yvts.convert(["han-geul"], 3)  # rejected: arg-type
yvts.convert(["han-geul"], width=40)  # rejected: call-arg
only_text: str = yvts.convert(["han-geul"])  # rejected: assignment
yvts.run(["han-geul"]).output  # rejected: attr-defined
yvts.chart("-sjis")  # rejected: arg-type
